/*
 * Describes the Data Matrix controls to the base page, which then loads and writes them through
 * the accessor pairs given here. Format, ECC and module size go through setters of CDataMatrix,
 * the plain ASCII flag is written straight to its field, and the comment uses the accessors shared
 * by the two-dimensional codes.
 */
#include "properties/barcode/options/CDataMatrixOptions.h"

#include "properties/barcode/options/OptionAccess.h"
#include "properties/barcode/options/TwoDimensionalOptions.h"
#include "qvd32/objects/CDataMatrix.h"

namespace {
constexpr unsigned kStrDataMatrixOptionsTitle = 90320;

// The cast is unchecked, so the setters below may only be given a CDataMatrix.
CDataMatrix& Matrix(CBarCode& code) {
    return static_cast<CDataMatrix&>(code);
}
} // namespace

CDataMatrixOptions::CDataMatrixOptions() : CBarCodeOptionsPage(IDD, kStrDataMatrixOptionsTitle) {
    AddCombo(IDC_FORMAT_ID,
             "Format ID:", {{0, u"1", 1}, {0, u"2", 2}, {0, u"3", 3}, {0, u"4", 4}, {0, u"5", 5}, {0, u"6", 6}}, false,
             IntOf(&CDataMatrix::dataFormat), [](CBarCode& c, int format) { Matrix(c).SetDataFormat(format, false); });
    // "ECC_050" stands for the value 40.
    AddCombo(IDC_ECC, "ECC:",
             {{61205, nullptr, 0},
              {61206, nullptr, 140},
              {61207, nullptr, 40},
              {61208, nullptr, 80},
              {61209, nullptr, 100},
              {61210, nullptr, 200}},
             true, IntOf(&CDataMatrix::eccValue), [](CBarCode& c, int ecc) { Matrix(c).SetEccValue(ecc, false); });
    // The user sees whole mils while the engine keeps hundredths of a millimetre, so both
    // directions convert: 10 mils are 0.254 mm, or 25.4 units.
    AddIntEdit(IDC_MODULE_SIZE, "Module Size (Mils):", nullptr, 2, 1, 60, twod::ModuleMils(&CDataMatrix::moduleSize),
               [](CBarCode& c, int mils) { Matrix(c).SetModuleSize(C2DBarCode::MilsToModuleUnits(mils), false); });
    AddCheck(IDC_COMMENT_BELOW, "Comment Below", twod::CommentBelow(), twod::SetCommentBelow());
    AddTextEdit(IDC_COMMENT, "Comment:", 100, twod::Comment(), twod::SetComment());
    AddCheck(IDC_STANDARD_ASCII, "Standard ASCII", IntOf(&CDataMatrix::standardAscii),
             SetIntOf(&CDataMatrix::standardAscii));
    AddRotation(IDC_ROTATION);
}
