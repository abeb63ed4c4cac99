#pragma once
// The context of one data exchange between a dialog's members and its controls (loading: members to
// controls; saving: controls to members, with validation). A DDX call prepares its control first; a DDV
// check that follows it refers to that control. Fail() puts the focus on it (selecting an edit's text)
// and throws UserException, which UpdateData turns into false: the dialog stays open.

class QWidget;

namespace fw {

class Dialog;

class DataExchange {
public:
    DataExchange(Dialog* dialog, bool saveAndValidate);

    const bool m_bSaveAndValidate;
    bool IsSaving() const { return m_bSaveAndValidate; }
    Dialog* dialog() const { return dialog_; }

    // The control with that id; a missing control is a program fault (std::logic_error).
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id);
    QWidget* LastControl() const { return last_; }
    bool LastIsEdit() const { return lastIsEdit_; }

    [[noreturn]] void Fail();

private:
    Dialog* dialog_;
    QWidget* last_ = nullptr;
    bool lastIsEdit_ = false;
};

} // namespace fw
