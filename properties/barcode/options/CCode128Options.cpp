/*
 * Ties the Code 128 controls to fields of CCode128 and leaves the rules between them, such as what
 * HIBC switches off, to CHibcOptionsPage, which knows the controls by the ids passed to it or
 * inherited from it.
 */
#include "properties/barcode/options/CCode128Options.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CCode128.h"

namespace {
constexpr unsigned kStrCode128OptionsTitle = 90314;
} // namespace

CCode128Options::CCode128Options()
    : CHibcOptionsPage(IDD, kStrCode128OptionsTitle, {IDC_CODE128, IDC_UCC128, IDC_HIBC}) {
    // The type is the position in this list, 0 to 2. HIBC must stay third, because the shared page
    // compares the type with kTypeHibc, which is 2.
    AddRadioGroup({{IDC_CODE128, "Code128"}, {IDC_UCC128, "UCC-128 Shipping Container Code"}, {IDC_HIBC, "HIBC (LIC)"}},
                  IntOf(&CCode128::type), SetIntOf(&CCode128::type));
    AddCombo(IDC_SUBSET,
             "Force Subset:", {{57371, nullptr, 0}, {57372, nullptr, 1}, {57373, nullptr, 2}, {57374, nullptr, 3}},
             true, IntOf(&CCode128::subset), SetIntOf(&CCode128::subset));
    // The string ids do not follow the values: 57375 goes with 2 and 57376 with 0, so keep each
    // pair together.
    AddCombo(IDC_ENCODE_MASK, "Code128 Encode Mask:",
             {{57376, nullptr, 0}, {57377, nullptr, 1}, {57375, nullptr, 2}, {57378, nullptr, 3}}, true,
             IntOf(&CCode128::encodingMask), SetIntOf(&CCode128::encodingMask));
    AddCheck(IDC_CHECK_DIGIT, "MOD 43 Check Digit", IntOf(&CCode128::checkDigit), SetIntOf(&CCode128::checkDigit));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&CCode128::printCD),
             SetIntOf(&CCode128::printCD));
    AddCheck(IDC_PRINT_START_STOP, "Print Prefix/Suffix Characters in HR Text", IntOf(&CCode128::printSS),
             SetIntOf(&CCode128::printSS));
    AddCharEdit(IDC_START_STOP_CHAR, "Prefix/Suffix Character:", IntOf(&CCode128::startStopChar),
                SetIntOf(&CCode128::startStopChar));
    SetAppliedByPage(IDC_PRINT_CHECK_DIGIT);
}
