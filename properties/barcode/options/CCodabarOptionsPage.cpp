/*
 * Lists the Codabar options for the shared options base, which builds, loads, exchanges and
 * applies them in this order. No option enables or ties another here, so the constructor is the
 * whole page.
 */
#include "properties/barcode/options/CCodabarOptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CCodabar.h"

namespace {
constexpr unsigned kStrCodabarOptionsTitle = 90312;
} // namespace

// The start and stop lists carry the characters themselves, as the engine keeps them.
CCodabarOptionsPage::CCodabarOptionsPage() : CBarCodeOptionsPage(IDD, kStrCodabarOptionsTitle) {
    // The last argument makes the field 16 bits wide and selects the start/stop exchange; the
    // field then holds the character code, 65 for A, instead of a list index.
    AddCombo(IDC_START_CHAR, "Start Character:", {{0, u"A", 'A'}, {0, u"B", 'B'}, {0, u"C", 'C'}, {0, u"D", 'D'}},
             false, IntOf(&CCodabar::startChar), SetIntOf(&CCodabar::startChar), true);
    AddCombo(IDC_STOP_CHAR, "Stop Character:", {{0, u"A", 'A'}, {0, u"B", 'B'}, {0, u"C", 'C'}, {0, u"D", 'D'}}, false,
             IntOf(&CCodabar::stopChar), SetIntOf(&CCodabar::stopChar), true);
    AddCheck(IDC_PRINT_START_STOP, "Print Start/Stop Character In HR Text", IntOf(&CCodabar::printSS),
             SetIntOf(&CCodabar::printSS));
    AddCombo(IDC_CHECK_DIGIT, "Check Digit:", {{57354, nullptr, 0}, {57384, nullptr, 1}, {57385, nullptr, 2}}, false,
             IntOf(&CCodabar::checkDigit), SetIntOf(&CCodabar::checkDigit));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&CCodabar::printCD),
             SetIntOf(&CCodabar::printCD));
    AddRatio(IDC_RATIO, FloatOf(&CCodabar::ratio), SetFloatOf(&CCodabar::ratio));
    AddCheck(IDC_CLSS, "Columbia Library System Separation", IntOf(&CCodabar::useCLSS), SetIntOf(&CCodabar::useCLSS));
    // Two characters are enough for the whole range of 0 to 99, counted in narrow bar widths.
    AddIntEdit(IDC_GAP, "Inter Character Gap:", "x Narrow Bar Width", 2, 0, 99, IntOf(&CCodabar::icgSize),
               SetIntOf(&CCodabar::icgSize));
}
