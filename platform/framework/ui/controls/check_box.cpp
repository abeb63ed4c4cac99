/*
 * Translates between BST_ values and Qt check states, and decides which state a click leads to.
 * The partial state can be set from code at any time, but clicks reach it only in auto three-state
 * mode.
 */
#include "framework/ui/controls/check_box.h"

#include "framework/ids.h"

namespace fw {

Qt::CheckState ToQtCheckState(int bst) {
    switch (bst) {
    case BST_CHECKED:
        return Qt::Checked;
    case BST_INDETERMINATE:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

int ToBst(Qt::CheckState state) {
    switch (state) {
    case Qt::Checked:
        return BST_CHECKED;
    case Qt::PartiallyChecked:
        return BST_INDETERMINATE;
    default:
        return BST_UNCHECKED;
    }
}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void CheckBox::SetAuto3State(bool on) {
    auto3State_ = on;
    // Qt turns tri-state on by itself when the partial state is set; keep it while the box shows it.
    setTristate(on || checkState() == Qt::PartiallyChecked);
}

void CheckBox::SetCheck(int bst) {
    setCheckState(ToQtCheckState(bst));
}

int CheckBox::GetCheck() const {
    return ToBst(checkState());
}

// Replaces Qt's own tri-state cycle. With auto3State_ clicks go unchecked, checked, partial,
// unchecked; without it a partial box becomes checked and then alternates between checked and
// unchecked.
void CheckBox::nextCheckState() {
    switch (checkState()) {
    case Qt::Unchecked:
        setCheckState(Qt::Checked);
        break;
    case Qt::Checked:
        setCheckState(auto3State_ ? Qt::PartiallyChecked : Qt::Unchecked);
        break;
    case Qt::PartiallyChecked:
        setCheckState(auto3State_ ? Qt::Unchecked : Qt::Checked);
        break;
    }
}

} // namespace fw
