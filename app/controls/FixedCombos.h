#pragma once
// Combos with fixed contents shared by dialogs and bars: shadow direction, label shape and unit of
// measure, plus the pop-up menu of the units. Items come in table order (the combos do not sort) and
// carry their value as item data.

#include "framework/ui/controls/value_combo.h"

#include <QMenu>
#include <memory>

// Shadow direction 0 (none) to 8 (north west); -1 until one is set.
class CShadowCombo : public fw::ValueCombo<int> {
public:
    explicit CShadowCombo(QWidget* parent = nullptr);
    void SetDirection(int direction) { SetValue(direction); }
    int GetDirection() const { return Value(); }
};

// Label shape 0 (rectangle) to 4 (square dumbbell).
class CShapesCombo : public fw::ValueCombo<int> {
public:
    explicit CShapesCombo(QWidget* parent = nullptr);
    // The selected item's data, or -1 when nothing is selected.
    int GetCurSelData() const;
    void SelectByData(int value);
};

// Unit kinds 1 to 7; the value follows the user's pick and starts as -1.
class CUnitsCombo : public fw::ValueCombo<int> {
public:
    explicit CUnitsCombo(QWidget* parent = nullptr);
    void SetUnits(int units) { SetValue(units); }
    int GetUnits() const { return Value(); }
};

// The pop-up menu of the seven units: command id = unit kind, the current kind checked.
class CUnitsMenu {
public:
    bool Create(int currentUnits);
    QMenu* GetMenu() const { return menu_.get(); }

private:
    std::unique_ptr<QMenu> menu_;
};
