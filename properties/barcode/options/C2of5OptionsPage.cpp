/*
 * Describes the 2 of 5 options to the shared options base, which builds the controls and moves the
 * values between them and the bar codes. The constructor only lists the options; a click on a type
 * button makes the base save the fields and then call UpdateEnabling, which derives the state of
 * the check digit controls from the saved type.
 */
#include "properties/barcode/options/C2of5OptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/BC2Of5.h"

namespace {
constexpr unsigned kStr2of5OptionsTitle = 90311;
} // namespace

C2of5OptionsPage::C2of5OptionsPage() : CBarCodeOptionsPage(IDD, kStr2of5OptionsTitle) {
    // The base takes a button's index as the option's value, so the order fixes the stored type:
    // Interleaved is 0 and Deutsche Frachtpost is 3.
    AddRadioGroup({{IDC_INTERLEAVED, "Interleaved 2 of 5"},
                   {IDC_INDUSTRIAL, "Industrial 2 of 5"},
                   {IDC_INDUSTRIAL_2BAR, "Industrial 2 of 5 (2 bar start/stop)"},
                   {IDC_FRACHTPOST, "Deutsche Frachtpost"}},
                  IntOf(&BC2Of5::type), SetIntOf(&BC2Of5::type));
    AddCombo(IDC_CHECK_DIGIT,
             "Check Digit:", {{57354, nullptr, 0}, {57379, nullptr, 1}, {57380, nullptr, 2}, {57381, nullptr, 3}},
             false, IntOf(&BC2Of5::checkDigit), SetIntOf(&BC2Of5::checkDigit));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&BC2Of5::printCD),
             SetIntOf(&BC2Of5::printCD));
    AddRatio(IDC_RATIO, FloatOf(&BC2Of5::ratio), SetFloatOf(&BC2Of5::ratio));
    AddCheck(IDC_PRINT_BEARER, "Print Bearer Bars", IntOf(&BC2Of5::printBB), SetIntOf(&BC2Of5::printBB));
    AddCombo(IDC_BEARER_TYPE, "Bearer Bars:", {{57382, nullptr, 0}, {57383, nullptr, 1}}, false, IntOf(&BC2Of5::bbType),
             SetIntOf(&BC2Of5::bbType));
    AddFloatEdit(IDC_BEARER_SIZE, "Bearer Bar Size:", "x Narrow Bar Width", 2, 0.0f, 10.0f, FloatOf(&BC2Of5::bbSize),
                 SetFloatOf(&BC2Of5::bbSize));
    AddIntEdit(IDC_GAP, "Inter Character Gap:", "x Narrow Bar Width", 2, 0, 99, IntOf(&BC2Of5::icgSize),
               SetIntOf(&BC2Of5::icgSize));
    OnClickUpdates({IDC_INTERLEAVED, IDC_INDUSTRIAL, IDC_INDUSTRIAL_2BAR, IDC_FRACHTPOST});
}

// Disables the controls only: the check digit fields keep their values, and the base still writes
// them back unless they are mixed.
void C2of5OptionsPage::UpdateEnabling() {
    // Only Interleaved 2 of 5 carries a check digit; a mixed type disables it too.
    const bool interleaved = IntField(IDC_INTERLEAVED) == 0;
    EnableItem(IDC_CHECK_DIGIT, interleaved);
    EnableItem(IDC_PRINT_CHECK_DIGIT, interleaved);
}
