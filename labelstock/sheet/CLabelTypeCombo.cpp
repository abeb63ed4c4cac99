/*
 * Fills the label type chooser from five consecutively numbered strings, each paired with its
 * code, and gives out the same texts as a list.
 */
#include "labelstock/sheet/CLabelTypeCombo.h"

#include "framework/core/strings.h"

namespace {
constexpr unsigned kStrFirstLabelType = 57418; // 57418-57422 in code order
}

CLabelTypeCombo::CLabelTypeCombo(QWidget* parent)
    : fw::ValueCombo<int>({{fw::Str(kStrFirstLabelType), 0},
                           {fw::Str(kStrFirstLabelType + 1), 1},
                           {fw::Str(kStrFirstLabelType + 2), 2},
                           {fw::Str(kStrFirstLabelType + 3), 3},
                           {fw::Str(kStrFirstLabelType + 4), 4}},
                          std::nullopt, true, parent) {}

// The index in the list is the type code: index 3 is string 57421.
QStringList CLabelTypeCombo::TypeNames() {
    QStringList names;
    for (unsigned i = 0; i < 5; ++i)
        names.append(fw::Str(kStrFirstLabelType + i));
    return names;
}
