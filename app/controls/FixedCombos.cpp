/*
 * Supplies combos and a menu with fixed entries, each pairing a string resource with a small
 * integer. The combos hand their tables to fw::ValueCombo and are read back by value, not by
 * position. The units combo and the units menu both take their string ids from kUnits.
 */
#include "app/controls/FixedCombos.h"

#include "framework/core/strings.h"

#include <QAction>
#include <array>
#include <utility>

namespace {

// String id and unit value. The menu reads both, but CUnitsCombo takes only the ids and writes the
// values 1 to 7 itself, so a change here has to be made there too.
constexpr std::array<std::pair<unsigned, int>, 7> kUnits{
    {{32773, 1}, {32775, 2}, {32776, 3}, {32779, 4}, {32780, 5}, {32781, 6}, {32782, 7}}};

} // namespace

CShadowCombo::CShadowCombo(QWidget* parent)
    : fw::ValueCombo<int>({{fw::Str(57354), 0},
                           {fw::Str(57355), 1},
                           {fw::Str(57356), 2},
                           {fw::Str(57357), 3},
                           {fw::Str(57358), 4},
                           {fw::Str(57359), 5},
                           {fw::Str(57360), 6},
                           {fw::Str(57361), 7},
                           {fw::Str(57362), 8}},
                          std::nullopt, true, parent) {
    // No item carries -1, so it cannot be confused with direction 0, which is a real choice.
    SetValue(-1);
}

CShapesCombo::CShapesCombo(QWidget* parent)
    : fw::ValueCombo<int>(
          {{fw::Str(32783), 0}, {fw::Str(32784), 1}, {fw::Str(32785), 2}, {fw::Str(32786), 3}, {fw::Str(32787), 4}},
          std::nullopt, true, parent) {}

int CShapesCombo::GetCurSelData() const {
    // Without the test, the invalid data of index -1 would convert to 0 and pass for the first
    // shape.
    return currentIndex() < 0 ? -1 : itemData(currentIndex()).toInt();
}

// Selects the first item with this value; a value no item has leaves the selection as it was.
void CShapesCombo::SelectByData(int value) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toInt() == value) {
            setCurrentIndex(i);
            return;
        }
    }
}

CUnitsCombo::CUnitsCombo(QWidget* parent)
    : fw::ValueCombo<int>({{fw::Str(kUnits[0].first), 1},
                           {fw::Str(kUnits[1].first), 2},
                           {fw::Str(kUnits[2].first), 3},
                           {fw::Str(kUnits[3].first), 4},
                           {fw::Str(kUnits[4].first), 5},
                           {fw::Str(kUnits[5].first), 6},
                           {fw::Str(kUnits[6].first), 7}},
                          std::nullopt, true, parent) {
    SetValue(-1);
}

bool CUnitsMenu::Create(int currentUnits) {
    // Replaces and deletes the menu of an earlier call, so a pointer got from GetMenu before is no
    // longer valid.
    menu_ = std::make_unique<QMenu>();
    for (const auto& [stringId, units] : kUnits) {
        QAction* action = menu_->addAction(fw::Str(stringId));
        // The unit travels as the action's data, for whoever handles the pick. A currentUnits
        // outside 1 to 7 leaves all entries unchecked.
        action->setData(units);
        action->setCheckable(true);
        action->setChecked(units == currentUnits);
    }
    return true;
}
