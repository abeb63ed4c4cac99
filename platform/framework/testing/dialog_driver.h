#pragma once
// Drives a dialog the way a user would, without an event loop: types into edits, clicks check boxes
// through their real click cycle, picks list items, clicks buttons. Handlers run for real; an exception a
// handler throws reaches the test. A control that is disabled or hidden cannot be used (std::logic_error).

#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/dialogs/message_box.h"

#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace fw::test {

// Press() left the dialog open (validation refused, a handler did not end it); lists the boxes shown.
class StillOpen : public std::runtime_error {
public:
    StillOpen(const QString& description, std::vector<fw::ShownMessage> messages);
    const std::vector<fw::ShownMessage>& messages() const { return messages_; }

private:
    std::vector<fw::ShownMessage> messages_;
};

class DialogDriver {
public:
    explicit DialogDriver(fw::Dialog& dialog);

    fw::Dialog& dialog() const { return dialog_; }
    template <class T> T& Dialog() const { return dynamic_cast<T&>(dialog_); }

    // Edits (line, plain and rich text) and editable combos; fires the change notifications.
    void SetText(int id, const QString& text);
    QString Text(int id) const;
    // Clicks a check box until it shows state (0, 1 or 2; a state its click cycle never reaches throws);
    // a radio button takes 1 (clicked) only.
    void SetCheck(int id, int state);
    int Check(int id) const;
    // Combo boxes and list widgets, as a user's pick (the selection notification runs).
    void SelectIndex(int id, int index);
    void SelectString(int id, const QString& text); // exact text, case-sensitive match preferred
    void SelectItemData(int id, const QVariant& data);
    int CurSel(int id) const;

    bool Enabled(int id) const;
    bool Visible(int id) const; // visible once the dialog shows

    // Clicks a button (its handler, or OnOK/OnCancel for IDOK/IDCANCEL).
    void Click(int id);
    // Click(id), then returns the end code; throws StillOpen when the dialog did not end.
    int Press(int id);
    // Ends the dialog without running OnOK/OnCancel.
    void ForceEnd(int code);
    bool IsEnded() const { return dialog_.IsEnded(); }
    int EndCode() const { return dialog_.EndCode(); }

private:
    QWidget* Usable(int id) const;
    QString Name() const;

    fw::Dialog& dialog_;
};

} // namespace fw::test
