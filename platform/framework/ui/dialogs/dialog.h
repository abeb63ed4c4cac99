#pragma once
// A dialog built in code and written the way the program's dialogs are: controls addressed by numeric
// ids, OnInitDialog / DoDataExchange / OnOK / OnCancel, DoModal returning IDOK, IDCANCEL or a custom code.
// With a ModalHook installed (fw::test::ModalScript) DoModal runs the dialog without an event loop.
//
// Controls are created in the constructor or in CreateControls() (called once, before the first
// OnInitDialog) and registered with AddControl/RegisterControl. A registered button's click runs the
// handler given to OnClicked; without one, IDOK runs OnOK and IDCANCEL runs OnCancel. Escape, the close box,
// reject() and accept() go to OnCancel/OnOK, which may refuse by not calling EndDialog.

#include "framework/ids.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QKeyEvent;
class QCloseEvent;

namespace fw {

class DataExchange;
namespace test {
class DialogDriver;
}

// Control notifications a dialog can handle (the message map's ON_BN_CLICKED, ON_EN_CHANGE, ...).
enum class Notify {
    Clicked,    // a button was clicked (by the user or by click())
    Change,     // an edit's or editable combo's text changed, also by SetDlgItemText (like EN_CHANGE)
    SelChange,  // the user picked a combo item; a list's current row changed
    DblClk,     // a list item was double-clicked
    EditChange, // the user edited an editable combo's text
};

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(unsigned templateId, QWidget* parent = nullptr);
    ~Dialog() override;

    unsigned TemplateId() const { return templateId_; }

    // Creates the controls if needed, runs OnInitDialog and, unless EndDialog was already called, runs the
    // dialog (through the installed ModalHook, or exec()). Returns the code given to EndDialog. Logged.
    int DoModal();
    // Ends the dialog with result; legal before it is shown (DoModal then returns result without showing).
    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    int EndCode() const { return endCode_; }

    // Runs DoDataExchange; false when a check failed (the user was told, the focus is on the control).
    // Before the dialog is created (DoModal, EnsureCreated) there is nothing to exchange: true.
    bool UpdateData(bool saveAndValidate = true);

    QWidget* GetDlgItem(int id) const; // nullptr when no control has the id
    template <class W> W* Item(int id) const { return dynamic_cast<W*>(GetDlgItem(id)); }
    int GetDlgCtrlID(const QWidget* control) const; // 0 when not registered

    // Text of edits, labels, buttons, group boxes and combos (an editable combo's edit text; a drop list's
    // selected item). Unknown ids are ignored (with a warning).
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value, bool isSigned = true);
    // The control's text as a number (blanks around it allowed); 0 with *ok false when it is none.
    int GetDlgItemInt(int id, bool* ok = nullptr, bool isSigned = true) const;
    // BST_UNCHECKED 0, BST_CHECKED 1, BST_INDETERMINATE 2.
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    void EnableItem(int id, bool on);
    void ShowItem(int id, bool on);
    // Focuses the control; an edit's text is selected, as with the dialog manager's next-control message.
    void GotoDlgCtrl(int id);

    // The buttons of the radio group that starts at firstId (empty when none was registered).
    std::vector<int> RadioGroup(int firstId) const;

    // QDialog entry points: accept() runs OnOK, reject() (Escape) runs OnCancel, done() is EndDialog.
    void accept() override;
    void reject() override;
    void done(int result) override;

    // Created = the dialog's "window exists": DoModal calls EnsureCreated, which runs CreateControls once.
    bool IsCreated() const { return created_; }
    void EnsureCreated();

protected:
    // Creates a control of type W parented to the dialog and registers it under id. The arguments go to
    // W's constructor (without the parent); lay the control out afterwards.
    template <class W, class... A> W* AddControl(int id, A&&... args) {
        W* w = new W(std::forward<A>(args)...);
        if (!w->parentWidget()) w->setParent(this);
        RegisterControl(id, w);
        return w;
    }
    // Registers a control made elsewhere (it must be a descendant of the dialog).
    void RegisterControl(int id, QWidget* control);
    // The buttons of a radio group in order; DDX_Radio(firstId) exchanges the index of the checked one.
    // When ids does not start with firstId, firstId is taken as the first button.
    void RegisterRadioGroup(int firstId, std::initializer_list<int> ids);

    virtual void CreateControls() {}
    virtual bool OnInitDialog(); // default: UpdateData(false); true
    virtual void DoDataExchange(DataExchange&) {}
    virtual void OnOK();     // default: UpdateData(true), then EndDialog(IDOK)
    virtual void OnCancel(); // default: EndDialog(IDCANCEL)
    // Key filter before the dialog's own handling (Enter to the focused control, ...); true = handled.
    virtual bool PreTranslateKey(QKeyEvent*) { return false; }

    void OnClicked(int id, std::function<void()> handler);
    void OnNotify(int id, Notify code, std::function<void()> handler);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class test::DialogDriver;

    void WireNotifications(int id, QWidget* control);
    void Notified(int id, Notify code);
    // A button click: its handler, else OnOK/OnCancel for IDOK/IDCANCEL. Exceptions propagate.
    void RunClicked(int id);
    bool HasHandler(int id, Notify code) const;
    void LogEnd();

    unsigned templateId_;
    bool created_ = false;
    bool ended_ = false;
    int endCode_ = 0;
    bool inExec_ = false;
    std::map<int, QPointer<QWidget>> controls_;
    std::map<std::pair<int, Notify>, std::function<void()>> handlers_;
    std::map<int, std::vector<int>> radioGroups_;
};

} // namespace fw
