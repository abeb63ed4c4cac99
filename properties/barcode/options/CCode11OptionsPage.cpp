/*
 * Binds four controls to the fields of CCode11 by handing the base page a getter and a setter for
 * each. The base page loads and writes through these pairs, whose casts are unchecked, so the
 * objects it passes in must be CCode11.
 */
#include "properties/barcode/options/CCode11OptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CCode11.h"

namespace {
constexpr unsigned kStrCode11OptionsTitle = 90313;
} // namespace

CCode11OptionsPage::CCode11OptionsPage() : CBarCodeOptionsPage(IDD, kStrCode11OptionsTitle) {
    // "Traditional Code 11" is type 1; every other type shows unchecked.
    AddCheck(
        IDC_TRADITIONAL, "Traditional Code 11",
        [](const CBarCode& c) { return int(static_cast<const CCode11&>(c).type == 1); },
        [](CBarCode& c, int on) { static_cast<CCode11&>(c).type = on ? 1 : 0; });
    AddCombo(IDC_CHECK_DIGIT, "Check Digit(s):", {{57390, nullptr, 0}, {57391, nullptr, 1}}, false,
             IntOf(&CCode11::checkDigit), SetIntOf(&CCode11::checkDigit));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&CCode11::printCD),
             SetIntOf(&CCode11::printCD));
    // The gap is a multiple of the narrow bar, so 0 to 99 is a factor and not a length.
    AddIntEdit(IDC_GAP, "Inter Character Gap:", "x Narrow Bar Width", 2, 0, 99, IntOf(&CCode11::icgSize),
               SetIntOf(&CCode11::icgSize));
}
