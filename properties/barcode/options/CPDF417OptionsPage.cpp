/*
 * Describes the PDF417 controls to the base page, which loads and writes them through the
 * accessors given here. Compaction and security are stored directly in CPDF fields, while sizes,
 * limits, aspect ratio and quiet zones go through its setters. Module sizes are converted between
 * mils and engine units on the way.
 */
#include "properties/barcode/options/CPDF417OptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "properties/barcode/options/TwoDimensionalOptions.h"
#include "qvd32/objects/CPDF.h"

namespace {
constexpr unsigned kStrPdf417OptionsTitle = 90319;

// Unchecked cast for the setters below; the object must be a CPDF.
CPDF& Pdf(CBarCode& code) {
    return static_cast<CPDF&>(code);
}
} // namespace

CPDF417OptionsPage::CPDF417OptionsPage() : CBarCodeOptionsPage(IDD, kStrPdf417OptionsTitle) {
    AddCombo(IDC_COMPACTION, "Compaction:",
             {{57371, nullptr, 0}, {57392, nullptr, 1}, {57393, nullptr, 2}, {57394, nullptr, 3}, {57395, nullptr, 4}},
             false, IntOf(&CPDF::compressionMode), SetIntOf(&CPDF::compressionMode), true);
    // Levels 0 to 8 store their own number, so 0 is a real level and the first entry needs a value
    // outside that range, 9. In the compaction list the same string id stores 0.
    AddCombo(IDC_SECURITY, "Security Level:",
             {{57371, nullptr, 9},
              {0, u"0", 0},
              {0, u"1", 1},
              {0, u"2", 2},
              {0, u"3", 3},
              {0, u"4", 4},
              {0, u"5", 5},
              {0, u"6", 6},
              {0, u"7", 7},
              {0, u"8", 8}},
             false, IntOf(&CPDF::securityLevel), SetIntOf(&CPDF::securityLevel), true);
    // The upper limit of 100 mils is 254 hundredths of a millimetre, which fits the short the
    // setter is given.
    AddIntEdit(IDC_MODULE_WIDTH, "Width (Mils):", nullptr, 3, 1, 100, twod::ModuleMils(&CPDF::moduleWidth),
               [](CBarCode& c, int mils) { Pdf(c).SetModuleWidth(short(C2DBarCode::MilsToModuleUnits(mils)), false); });
    AddIntEdit(
        IDC_MODULE_HEIGHT, "Height (Mils):", nullptr, 3, 1, 100, twod::ModuleMils(&CPDF::moduleHeight),
        [](CBarCode& c, int mils) { Pdf(c).SetModuleHeight(short(C2DBarCode::MilsToModuleUnits(mils)), false); });
    // PDF417 itself allows 3 to 90 rows and 1 to 30 data columns, hence the ranges here and below.
    AddIntEdit(IDC_MAX_ROWS, "Maximum Rows:", nullptr, 2, 3, 90, IntOf(&CPDF::maxRows),
               [](CBarCode& c, int rows) { Pdf(c).SetMaxRows(short(rows), false); });
    AddIntEdit(IDC_MAX_COLUMNS, "Maximum Columns:", nullptr, 2, 1, 30, IntOf(&CPDF::maxColumns),
               [](CBarCode& c, int columns) { Pdf(c).SetMaxColumns(short(columns), false); });
    AddFloatEdit(IDC_ASPECT_RATIO, "Aspect Ratio:", nullptr, 8, 0.05f, 1000.0f, FloatOf(&CPDF::aspectRatio),
                 [](CBarCode& c, float ratio) { Pdf(c).SetAspectRatio(ratio, false); });
    AddCheck(IDC_QUIET_ZONES, "Quiet Zones", twod::QuietZones(),
             [](CBarCode& c, int on) { Pdf(c).SetQuietZones(on != 0, false); });
    AddCheck(IDC_COMMENT_BELOW, "Comment Below", twod::CommentBelow(), twod::SetCommentBelow());
    AddTextEdit(IDC_COMMENT, "Comment:", 0, twod::Comment(), twod::SetComment());
    AddRotation(IDC_ROTATION);
}
