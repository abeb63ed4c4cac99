/*
 * Maps the MSI check digit scheme, stored as 0 to 3, and the print flag to two fields of CMSI; the
 * base page does the loading and writing through these accessors.
 */
#include "properties/barcode/options/CMSIOptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CMSI.h"

namespace {
constexpr unsigned kStrMsiOptionsTitle = 90316;
} // namespace

CMSIOptionsPage::CMSIOptionsPage() : CBarCodeOptionsPage(IDD, kStrMsiOptionsTitle) {
    AddCombo(IDC_CHECK_DIGIT,
             "Check Digit(s):", {{57386, nullptr, 0}, {57387, nullptr, 1}, {57388, nullptr, 2}, {57389, nullptr, 3}},
             false, IntOf(&CMSI::checkDigit), SetIntOf(&CMSI::checkDigit));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&CMSI::printCD),
             SetIntOf(&CMSI::printCD));
}
