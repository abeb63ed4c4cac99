/*
 * Runs dialogs whose controls are found by numeric id, and turns Qt signals, keys and close
 * requests into virtual calls and registered handlers. DoModal creates the controls once,
 * initialises them, then lets a hook, an unattended path or exec() carry the dialog until
 * EndDialog records the end and its code. Control signals pass through GuardDispatch to Notified,
 * which looks up a handler by id and notification code. UpdateData moves data between controls and
 * fields through DoDataExchange, and a failed save keeps the default OnOK from ending the dialog.
 * A control must be registered before a radio group or an id-based call can reach it.
 */
#include "framework/ui/dialogs/dialog.h"

#include "framework/core/exceptions.h"
#include "framework/core/format.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/dialogs/modal_hook.h"
#include "framework/ui/run_end.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace fw {

// The threshold is warning, so the info line LogEnd writes for a finished dialog stays hidden
// until a logging rule enables this category.
Q_LOGGING_CATEGORY(lcDialogs, "quorvi.dialogs", QtWarningMsg)

namespace {

// The demangler returns a malloc'ed buffer, hence the std::free deleter. When it fails, the raw
// type name is returned, so log lines still name a class.
QString Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

} // namespace

Dialog::Dialog(unsigned templateId, QWidget* parent) : QDialog(parent), templateId_(templateId) {}

Dialog::~Dialog() = default;

// The flag is set before CreateControls runs, so a nested call from there returns at once instead
// of creating the controls twice.
void Dialog::EnsureCreated() {
    if (created_) return;
    created_ = true;
    CreateControls();
}

// Resetting the end state lets one object be run again; the second run keeps its controls but goes
// through OnInitDialog anew.
int Dialog::DoModal() {
    ended_ = false;
    endCode_ = 0;
    EnsureCreated();
    OnInitDialog();
    // OnInitDialog may already have called EndDialog, for example with 7; then nothing is shown
    // and 7 is returned. Its own return value is not used.
    if (!ended_) {
        // The order of these branches is a priority: an ending run cancels even a hooked dialog,
        // and a hook is asked before strict mode or a missing user is considered.
        if (RunEnding()) {
            // The run is ending (a termination signal, or a step nobody could answer): nothing more is asked.
            ended_ = true;
            endCode_ = IDCANCEL;
        } else if (ModalHook* hook = CurrentModalHook()) {
            hook->RunDialog(*this);
            if (!ended_)
                FailUnansweredModal(QStringLiteral("dialog %1 (template %2) is still open after its script returned")
                                        .arg(Demangled(typeid(*this)))
                                        .arg(templateId_));
        } else if (StrictModals()) {
            FailUnansweredModal(QStringLiteral("dialog %1 (template %2, \"%3\")")
                                    .arg(Demangled(typeid(*this)))
                                    .arg(templateId_)
                                    .arg(windowTitle()));
        } else if (NobodyToAsk()) {
            // The end state is set before the refusal is reported, so the dialog already counts as
            // cancelled whatever that call does.
            ended_ = true;
            endCode_ = IDCANCEL;
            RefuseUnattendedStep(windowTitle());
        } else {
            inExec_ = true;
            // The destructor clears the flag even if exec() is left by an exception. A flag left
            // set would make a later EndDialog call QDialog::done outside exec().
            struct Reset {
                bool& flag;
                ~Reset() { flag = false; }
            } reset{inExec_};
            const int result = exec();
            if (!ended_) { // closed behind our back (the parent went away)
                ended_ = true;
                endCode_ = result == QDialog::Accepted ? IDOK : IDCANCEL;
            }
        }
    }
    // Dialogs that ended inside OnInitDialog come through here too, so a hook hears of their end
    // without having been asked to run them.
    LogEnd();
    return endCode_;
}

// typeid on the polymorphic object gives the derived class, so the log names the concrete dialog
// rather than Dialog.
void Dialog::LogEnd() {
    const ShownDialog shown{Demangled(typeid(*this)), templateId_, windowTitle(), endCode_};
    qCInfo(lcDialogs) << "DoModal" << shown.className << shown.templateId << shown.caption << "->" << shown.result;
    if (ModalHook* hook = CurrentModalHook()) hook->DialogEnded(shown);
}

// A repeated call overwrites the code, so the last one wins. The call to done is qualified because
// Dialog::done leads back here and would recurse. Outside exec() there is no loop to leave, so
// only the result is stored.
void Dialog::EndDialog(int result) {
    ended_ = true;
    endCode_ = result;
    if (inExec_)
        QDialog::done(result);
    else
        setResult(result);
}

// Routing Qt's own way of ending a dialog through EndDialog keeps ended_ and endCode_ in step with
// QDialog's result.
void Dialog::done(int result) {
    EndDialog(result);
}

// The base accept() is not called: OnOK alone decides whether the dialog ends, and an exception
// from it must not reach Qt.
void Dialog::accept() {
    GuardDispatch([this] { OnOK(); });
}

void Dialog::reject() {
    GuardDispatch([this] { OnCancel(); });
}

// A dialog that has ended or is not visible closes without asking, so OnCancel does not run a
// second time for one that is already over.
void Dialog::closeEvent(QCloseEvent* event) {
    if (ended_ || !isVisible()) {
        event->accept();
        return;
    }
    // The guard inside reject() may swallow an exception from OnCancel, so ended_ is the only sign
    // of whether the dialog agreed to close.
    reject();
    if (ended_)
        event->accept();
    else
        event->ignore(); // OnCancel refused: the dialog stays open
}

// If the filter throws and the guard absorbs it, handled stays false and the key takes the default
// path.
void Dialog::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    GuardDispatch([&] { handled = PreTranslateKey(event); });
    if (handled) return;
    // QDialog turns Escape into reject() (→ OnCancel) and Enter into a click of the default button.
    QDialog::keyPressEvent(event);
}

// UserException is caught ahead of the general Exception so that the user is not told twice. Other
// exception types pass to the caller. Nothing is rolled back on failure: fields exchanged before
// the failing control keep their new values.
bool Dialog::UpdateData(bool saveAndValidate) {
    if (!created_) return true;
    DataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(dx);
        return true;
    } catch (const UserException&) {
        return false; // the user was told; the focus is on the control
    } catch (const Exception& e) {
        e.ReportError();
        return false;
    }
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

// When the save fails the dialog stays open for a correction. An override that ends the dialog
// without UpdateData leaves the fields unsaved.
void Dialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// The map holds QPointers, so a control destroyed elsewhere gives nullptr although its id is still
// listed.
QWidget* Dialog::GetDlgItem(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.data();
}

// The null test comes first because the entry of a destroyed control is null too and would match.
// A widget registered under several ids yields the lowest, since the map is sorted.
int Dialog::GetDlgCtrlID(const QWidget* control) const {
    if (!control) return 0;
    for (const auto& [id, w] : controls_)
        if (w == control) return id;
    return 0;
}

// Registering an id again replaces its map entry. An object name already given is kept; otherwise
// id 1001 becomes "control1001".
void Dialog::RegisterControl(int id, QWidget* control) {
    Q_ASSERT(control);
    controls_[id] = control;
    control->setProperty("fwControlId", id);
    if (control->objectName().isEmpty()) control->setObjectName(QStringLiteral("control%1").arg(id));
    // The default button is the one QDialog clicks on Enter, so Enter leads to the IDOK handler or
    // OnOK.
    if (id == IDOK)
        if (auto* button = qobject_cast<QPushButton*>(control)) button->setDefault(true);
    WireNotifications(id, control);
}

// The connected lambdas hold only the id and code and look the handler up when the signal arrives,
// so handlers may be set before or after the control is registered. A widget of a kind not listed
// here sends no notifications.
void Dialog::WireNotifications(int id, QWidget* control) {
    auto notify = [this, id](Notify code) { return [this, id, code] { GuardDispatch([&] { Notified(id, code); }); }; };
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, notify(Notify::Clicked));
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textChanged, this, notify(Notify::Change));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        connect(text, &QPlainTextEdit::textChanged, this, notify(Notify::Change));
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        connect(rich, &QTextEdit::textChanged, this, notify(Notify::Change));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A combo that handles its own selection first may keep it from the dialog (ValueCombo).
        connect(combo, &QComboBox::activated, this, [combo, n = notify(Notify::SelChange)] {
            // The property is read at each selection. An unset one counts as yes; only an explicit
            // false holds the notification back.
            const QVariant notifyParent = combo->property("fwNotifyParent");
            if (!notifyParent.isValid() || notifyParent.toBool()) n();
        });
        connect(combo, &QComboBox::editTextChanged, this, notify(Notify::Change));
        // A combo has a line edit only while it is editable, so it must be made editable before
        // registration for EditChange to arrive. Unlike editTextChanged, textEdited does not fire
        // for changes made by the program.
        if (QLineEdit* line = combo->lineEdit())
            connect(line, &QLineEdit::textEdited, this, notify(Notify::EditChange));
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        connect(list, &QListWidget::currentRowChanged, this, notify(Notify::SelChange));
        connect(list, &QListWidget::itemDoubleClicked, this, notify(Notify::DblClk));
    }
}

bool Dialog::HasHandler(int id, Notify code) const {
    return handlers_.count({id, code}) != 0;
}

// Clicks go their own way because IDOK and IDCANCEL have a fallback; other notifications without a
// handler are dropped.
void Dialog::Notified(int id, Notify code) {
    if (code == Notify::Clicked) {
        RunClicked(id);
        return;
    }
    const auto it = handlers_.find({id, code});
    if (it != handlers_.end()) {
        const std::function<void()> handler = it->second; // the handler may replace itself
        handler();
    }
}

// A handler for IDOK or IDCANCEL replaces the default action, so it has to call OnOK, OnCancel or
// EndDialog itself if the dialog is to end.
void Dialog::RunClicked(int id) {
    const auto it = handlers_.find({id, Notify::Clicked});
    if (it != handlers_.end()) {
        const std::function<void()> handler = it->second;
        handler();
    } else if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void Dialog::OnClicked(int id, std::function<void()> handler) {
    OnNotify(id, Notify::Clicked, std::move(handler));
}

// Each pair of id and code has one handler; setting another replaces it.
void Dialog::OnNotify(int id, Notify code, std::function<void()> handler) {
    handlers_[{id, code}] = std::move(handler);
}

// With firstId 10 and ids {11, 12} the stored group is {10, 11, 12}. An id without a button is
// warned about but keeps its place, so the indexes of the buttons after it do not shift.
void Dialog::RegisterRadioGroup(int firstId, std::initializer_list<int> ids) {
    std::vector<int> group(ids);
    if (group.empty() || group.front() != firstId) group.insert(group.begin(), firstId);
    auto* buttons = new QButtonGroup(this);
    for (int id : group) {
        if (auto* b = Item<QAbstractButton>(id))
            buttons->addButton(b);
        else
            qCWarning(lcDialogs) << "radio group" << firstId << ": no button" << id;
    }
    radioGroups_[firstId] = std::move(group);
}

std::vector<int> Dialog::RadioGroup(int firstId) const {
    const auto it = radioGroups_.find(firstId);
    return it == radioGroups_.end() ? std::vector<int>{} : it->second;
}

void Dialog::SetDlgItemText(int id, const QString& text) {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A drop list can only select an existing item. MatchFixedString ignores case, and a text
        // that is not found gives index -1, which clears the selection.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    } else
        qCWarning(lcDialogs) << "SetDlgItemText: no text control" << id << "in template" << templateId_;
}

// Only a missing control is warned about; one that exists but carries no text returns an empty
// string silently.
QString Dialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return rich->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (!w) qCWarning(lcDialogs) << "GetDlgItemText: no control" << id << "in template" << templateId_;
    return {};
}

// With isSigned false, -1 is written as 4294967295.
void Dialog::SetDlgItemInt(int id, int value, bool isSigned) {
    SetDlgItemText(id, isSigned ? QString::number(value) : QString::number(unsigned(value)));
}

// The text is parsed in 64 bits and then checked against 32. "3000000000" fails as signed; as
// unsigned it succeeds and comes back as -1294967296, which the caller casts to unsigned.
int Dialog::GetDlgItemInt(int id, bool* ok, bool isSigned) const {
    const QString text = GetDlgItemText(id);
    if (isSigned) {
        const std::optional<int64_t> v = ParseInteger(text);
        const bool good = v && *v >= INT32_MIN && *v <= INT32_MAX;
        if (ok) *ok = good;
        return good ? int(*v) : 0;
    }
    const std::optional<uint64_t> v = ParseUnsigned(text);
    const bool good = v && *v <= UINT32_MAX;
    if (ok) *ok = good;
    return good ? int(unsigned(*v)) : 0;
}

void Dialog::CheckDlgButton(int id, int state) {
    QWidget* w = GetDlgItem(id);
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setCheckState(ToQtCheckState(state));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // An exclusive group refuses to uncheck its checked button; the program may clear it.
        QButtonGroup* group = button->group();
        // Both kinds of exclusivity are remembered, lifted only for unchecking and then restored,
        // so the user still cannot clear the group by clicking.
        const bool exclusive = group && group->exclusive();
        const bool autoExclusive = button->autoExclusive();
        if (state == BST_UNCHECKED) {
            if (exclusive) group->setExclusive(false);
            button->setAutoExclusive(false);
        }
        // Qt ignores setChecked on a button that is not checkable, as a plain push button is by
        // default.
        button->setCheckable(true);
        // Outside check boxes there is no third state, so BST_INDETERMINATE checks the button.
        button->setChecked(state != BST_UNCHECKED);
        if (exclusive) group->setExclusive(true);
        button->setAutoExclusive(autoExclusive);
    } else {
        qCWarning(lcDialogs) << "CheckDlgButton: no button" << id << "in template" << templateId_;
    }
}

int Dialog::IsDlgButtonChecked(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* check = qobject_cast<QCheckBox*>(w)) return ToBst(check->checkState());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void Dialog::EnableItem(int id, bool on) {
    if (QWidget* w = GetDlgItem(id)) w->setEnabled(on);
}

void Dialog::ShowItem(int id, bool on) {
    if (QWidget* w = GetDlgItem(id)) w->setVisible(on);
}

// The text is selected so that typing replaces it, as after a failed check.
void Dialog::GotoDlgCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

} // namespace fw
