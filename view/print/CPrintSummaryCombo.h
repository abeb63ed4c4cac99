#pragma once
// The combo that chooses what a print does with labels of one scan result: Ignore 0, Flag 1, Skip 2,
// Abort 3. Its value is -1 (nothing chosen) until set or picked.

#include "framework/ui/controls/value_combo.h"

class CPrintSummaryCombo : public fw::ValueCombo<int> {
public:
    explicit CPrintSummaryCombo(QWidget* parent = nullptr);
    int GetValue() const { return Value(); }
    // Stores the value and selects the item carrying it; no item carries it: the selection stays.
    void SetValue(int value) { fw::ValueCombo<int>::SetValue(value); }
};
