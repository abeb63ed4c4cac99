/*
 * Ties the Code 39 controls to fields of CCode39, and adds the ratio and gap to what
 * CHibcOptionsPage handles. That shared page decides what is enabled and how the check digit, its
 * print flag and a HIBC secondary are written.
 */
#include "properties/barcode/options/CCode39Options.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CCode39.h"

namespace {
constexpr unsigned kStrCode39OptionsTitle = 90310;
} // namespace

// The first id in the list also names the whole radio group: the shared page reads the type
// through it, so it must be the group's first button.
CCode39Options::CCode39Options()
    : CHibcOptionsPage(IDD, kStrCode39OptionsTitle, {IDC_STANDARD, IDC_FULL_ASCII, IDC_HIBC}) {
    AddRadioGroup(
        {{IDC_STANDARD, "Standard Code 39"}, {IDC_FULL_ASCII, "Full ASCII Code 39"}, {IDC_HIBC, "HIBC (LIC)"}},
        IntOf(&CCode39::type), SetIntOf(&CCode39::type));
    AddCheck(IDC_CHECK_DIGIT, "MOD 43 Check Digit", IntOf(&CCode39::checkDigit), SetIntOf(&CCode39::checkDigit));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&CCode39::printCD),
             SetIntOf(&CCode39::printCD));
    AddCheck(IDC_PRINT_START_STOP, "Print Start/Stop Characters in Human Readable Text", IntOf(&CCode39::printSS),
             SetIntOf(&CCode39::printSS));
    AddCharEdit(IDC_START_STOP_CHAR, "Start/Stop Character:", IntOf(&CCode39::startStopChar),
                SetIntOf(&CCode39::startStopChar));
    AddRatio(IDC_RATIO, FloatOf(&CCode39::ratio), SetFloatOf(&CCode39::ratio));
    AddIntEdit(IDC_GAP, "Inter Character Gap:", "x Narrow Bar Width", 2, 0, 99, IntOf(&CCode39::icgSize),
               SetIntOf(&CCode39::icgSize));
    // CHibcOptionsPage::ApplyToObject writes this flag itself, after looking at the check digit.
    SetAppliedByPage(IDC_PRINT_CHECK_DIGIT);
}
