#pragma once
// A check box with the program's states and click cycle. The program stores BST_UNCHECKED 0, BST_CHECKED 1
// and BST_INDETERMINATE 2, while Qt orders its enum Unchecked 0, PartiallyChecked 1, Checked 2; and an
// auto three-state box cycles unchecked → checked → indeterminate → unchecked where Qt goes through the
// partial state first. A two-state box shown indeterminate (a mixed value) goes to checked on a click and
// never back to indeterminate.

#include <QCheckBox>

namespace fw {

Qt::CheckState ToQtCheckState(int bst); // values other than 0, 1, 2 count as unchecked
int ToBst(Qt::CheckState state);

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text = {}, QWidget* parent = nullptr);

    void SetAuto3State(bool on);
    bool IsAuto3State() const { return auto3State_; }
    void SetCheck(int bst);
    int GetCheck() const;

protected:
    void nextCheckState() override;

private:
    bool auto3State_ = false;
};

} // namespace fw
