/*
 * Edits the Aztec options through the shared options base, except that error correction needs two
 * combos kept in step. The value list depends on the chosen range, so it is refilled after the
 * first exchange and whenever the range selection changes. The two fields are held back from the
 * base's apply and go to the engine in a single SetEcc call after the other options are written.
 */
#include "properties/barcode/options/CAztecOptions.h"

#include "properties/barcode/formats/COptionCombo.h"
#include "properties/barcode/options/OptionAccess.h"
#include "properties/barcode/options/TwoDimensionalOptions.h"
#include "qvd32/objects/CAztec.h"

namespace {
constexpr unsigned kStrAztecOptionsTitle = 90321;

// Both ends belong to the range. A range number minus one is the index into the table, so range 2
// lists the four values 101 to 104.
struct EccRange {
    int first;
    int last;
};
// The values of each range (1, 2, 3).
constexpr EccRange kAztecEccRanges[] = {{0, 99}, {101, 104}, {201, 232}};

CAztec& Aztec(CBarCode& code) {
    return static_cast<CAztec&>(code);
}
} // namespace

CAztecOptions::CAztecOptions() : CBarCodeOptionsPage(IDD, kStrAztecOptionsTitle) {
    // The value and its range go to the engine together (below); the base writes neither.
    AddCombo(IDC_ECC_RANGE, "ECC Range:", {{0, u"0-99", 1}, {0, u"101-104", 2}, {0, u"201-232", 3}}, false,
             IntOf(&CAztec::eccRange), SetIntOf(&CAztec::eccRange));
    AddCombo(IDC_ECC_VALUE, "ECC Value:", {}, false, IntOf(&CAztec::eccValue), SetIntOf(&CAztec::eccValue));
    AddIntEdit(IDC_MODULE_SIZE, "Module Size (Mils):", nullptr, 2, 15, 60, twod::ModuleMils(&CAztec::moduleSize),
               [](CBarCode& c, int mils) { Aztec(c).SetModuleSize(C2DBarCode::MilsToModuleUnits(mils), false); });
    AddCheck(IDC_COMMENT_BELOW, "Comment Below", twod::CommentBelow(), twod::SetCommentBelow());
    AddTextEdit(IDC_COMMENT, "Comment:", 100, twod::Comment(), twod::SetComment());
    AddCheck(IDC_MENU_SYMBOL, "Aztec Menu Symbol", IntOf(&CAztec::menuSymbol), SetIntOf(&CAztec::menuSymbol));
    AddRotation(IDC_ROTATION);
    SetAppliedByPage(IDC_ECC_RANGE);
    SetAppliedByPage(IDC_ECC_VALUE);
    OnNotify(IDC_ECC_RANGE, fw::Notify::SelChange, [this] { OnRangeChanged(); });
}

bool CAztecOptions::OnInitDialog() {
    CBarCodeOptionsPage::OnInitDialog();
    // Matching the loaded range here makes the first fill take the loaded value; left at -1, it
    // would start at the range's first value instead, such as 201 for range 3.
    shownRange_ = IntField(IDC_ECC_RANGE);
    OnRangeChanged();
    return true;
}

void CAztecOptions::OnRangeChanged() {
    auto* values = Item<COptionCombo>(IDC_ECC_VALUE);
    auto* ranges = Item<COptionCombo>(IDC_ECC_RANGE);
    if (!values || !ranges) return;
    values->clear();
    const int range = ranges->HasSelection() ? ranges->GetValue() : -1;
    // With no range selected, as when the bar codes differ in it, the value list stays empty.
    if (range < 1 || range > 3) return;
    for (int value = kAztecEccRanges[range - 1].first; value <= kAztecEccRanges[range - 1].last; ++value)
        values->addItem(QString::number(value), value);
    // The range the bar codes have keeps their value; another range starts at its first value.
    const int value = range == shownRange_ ? IntField(IDC_ECC_VALUE) : kAztecEccRanges[range - 1].first;
    // A new range's first value counts as picked: the next exchange takes it.
    values->setCurrentIndex(-1);
    values->SetValue(value);
    shownRange_ = range;
}

void CAztecOptions::ApplyToObject(CLabelObj* object, bool toDefaults) {
    CBarCodeOptionsPage::ApplyToObject(object, toDefaults);
    auto* code = dynamic_cast<CAztec*>(object);
    const int range = IntField(IDC_ECC_RANGE);
    const int value = IntField(IDC_ECC_VALUE);
    // Both halves must be known: while the value is mixed, bar codes that share a range keep their
    // own error correction.
    if (!code || range == -1 || value == -1) return;
    code->SetEcc(range, value, false);
}
