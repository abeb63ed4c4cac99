#pragma once
// The label type chooser: Laser/Ink Jet, Dot Matrix, Mini Sheet, Personal Label, Thermal (codes 0 to 4).

#include "framework/ui/controls/value_combo.h"

class CLabelTypeCombo : public fw::ValueCombo<int> {
public:
    explicit CLabelTypeCombo(QWidget* parent = nullptr);
    // The five texts in code order, for the lists that show the types (the search page's tree).
    static QStringList TypeNames();
};
