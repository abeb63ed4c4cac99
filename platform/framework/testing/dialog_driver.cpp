/*
 * Operates a dialog's controls from test code by changing the widgets directly and emitting the
 * signals that Qt reserves for user input. Methods that change a control first pass it through
 * Usable, while the reading methods also accept disabled or hidden controls. Changes to widgets
 * run inside Captured, so an exception from a handler surfaces in the calling test. Misuse, such
 * as a wrong id or control type, ends in Refuse, which throws std::logic_error. Press builds on
 * Click and adds the check that the dialog ended.
 */
#include "framework/testing/dialog_driver.h"

#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/dispatch_guard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace fw::test {

namespace {

// Being noreturn, it can stand as the last statement of a function that returns a value, as in
// CurSel.
[[noreturn]] void Refuse(const QString& what) {
    throw std::logic_error(what.toStdString());
}

// Runs an action that may fire Qt signals; what their handlers throw reaches the caller.
template <class F> void Captured(F&& action) {
    // Qt does not support exceptions travelling through signal emission. The capture therefore has
    // to exist before the action starts, and is asked to rethrow once the action has returned.
    fw::DispatchCapture capture;
    action();
    capture.Rethrow();
}

// The order matches the indexes SelectIndex takes. Any other kind of widget gives an empty list.
QStringList ItemTexts(QWidget* w) {
    QStringList texts;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    }
    return texts;
}

} // namespace

StillOpen::StillOpen(const QString& description, std::vector<fw::ShownMessage> messages)
    : std::runtime_error(description.toStdString()), messages_(std::move(messages)) {}

// Keeps a reference, so the dialog must outlive the driver.
DialogDriver::DialogDriver(fw::Dialog& dialog) : dialog_(dialog) {}

// Names the dialog's dynamic class for error messages. __cxa_demangle allocates with malloc, hence
// std::free as the deleter; if it fails, the mangled name is used.
QString DialogDriver::Name() const {
    int status = 0;
    const std::type_info& type = typeid(dialog_);
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QStringLiteral("%1 (template %2)")
        .arg(QString::fromLatin1(status == 0 && name ? name.get() : type.name()))
        .arg(dialog_.TemplateId());
}

// isVisibleTo asks whether the control would show once the dialog does, so this also works on a
// dialog that has not been shown.
QWidget* DialogDriver::Usable(int id) const {
    QWidget* w = dialog_.GetDlgItem(id);
    if (!w) Refuse(QStringLiteral("%1 has no control %2").arg(Name()).arg(id));
    if (!w->isEnabled()) Refuse(QStringLiteral("control %1 of %2 is disabled").arg(id).arg(Name()));
    if (!w->isVisibleTo(&dialog_)) Refuse(QStringLiteral("control %1 of %2 is hidden").arg(id).arg(Name()));
    return w;
}

void DialogDriver::SetText(int id, const QString& text) {
    QWidget* w = Usable(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Read-only stops the user but not setText, so it has to be checked here.
        if (edit->isReadOnly()) Refuse(QStringLiteral("edit %1 of %2 is read-only").arg(id).arg(Name()));
        Captured([&] {
            edit->setText(text);
            // setText emits textChanged but not textEdited, which Qt keeps for typing. The text is
            // read back from the edit because a maximum length may have shortened it.
            Q_EMIT edit->textEdited(edit->text());
        });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->isReadOnly()) Refuse(QStringLiteral("edit %1 of %2 is read-only").arg(id).arg(Name()));
        Captured([&] { plain->setPlainText(text); });
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        if (rich->isReadOnly()) Refuse(QStringLiteral("edit %1 of %2 is read-only").arg(id).arg(Name()));
        Captured([&] { rich->setPlainText(text); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        // As with line edits, setting the text from code emits no textEdited, so the inner line
        // edit is made to emit it. A combo that is not editable falls through to the refusal.
        Captured([&] {
            combo->setEditText(text);
            if (QLineEdit* line = combo->lineEdit()) Q_EMIT line->textEdited(text);
        });
    } else {
        Refuse(QStringLiteral("control %1 of %2 takes no typed text").arg(id).arg(Name()));
    }
}

QString DialogDriver::Text(int id) const {
    if (!dialog_.GetDlgItem(id)) Refuse(QStringLiteral("%1 has no control %2").arg(Name()).arg(id));
    return dialog_.GetDlgItemText(id);
}

void DialogDriver::SetCheck(int id, int state) {
    QWidget* w = Usable(id);
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || !button->isCheckable())
        Refuse(QStringLiteral("control %1 of %2 is no check box or radio button").arg(id).arg(Name()));
    // A click can set a radio button but not clear it, so clearing a checked one is refused.
    // Asking for the state it already has does nothing.
    if (qobject_cast<QRadioButton*>(w)) {
        if (state == fw::BST_CHECKED && !button->isChecked())
            Captured([&] { button->click(); });
        else if (state != fw::BST_CHECKED && button->isChecked())
            Refuse(QStringLiteral("radio button %1 of %2 is cleared by checking another").arg(id).arg(Name()));
        return;
    }
    // Three clicks take a tristate box through its whole cycle; going from unchecked to checked
    // takes two, with partially checked in between. The state is read again after each click, and
    // the click handlers run for the intermediate states too.
    for (int clicks = 0; clicks < 3 && dialog_.IsDlgButtonChecked(id) != state; ++clicks)
        Captured([&] { button->click(); });
    // The loop also stops when its clicks run out, for example when a two-state box is asked for
    // state 2.
    if (dialog_.IsDlgButtonChecked(id) != state)
        Refuse(QStringLiteral("check box %1 of %2 never shows state %3 when clicked").arg(id).arg(Name()).arg(state));
}

int DialogDriver::Check(int id) const {
    if (!dialog_.GetDlgItem(id)) Refuse(QStringLiteral("%1 has no control %2").arg(Name()).arg(id));
    return dialog_.IsDlgButtonChecked(id);
}

// Index -1 is allowed and clears the selection.
void DialogDriver::SelectIndex(int id, int index) {
    QWidget* w = Usable(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < -1 || index >= combo->count())
            Refuse(QStringLiteral("combo %1 of %2 has no item %3").arg(id).arg(Name()).arg(index));
        Captured([&] {
            // setCurrentIndex signals only an actual change, and activated is emitted by Qt only
            // for user picks. Emitting it here also covers picking the current item again; -1 is
            // left out because a user cannot pick "no item".
            combo->setCurrentIndex(index);
            if (index >= 0) Q_EMIT combo->activated(index);
        });
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (index < -1 || index >= list->count())
            Refuse(QStringLiteral("list %1 of %2 has no item %3").arg(id).arg(Name()).arg(index));
        Captured([&] {
            list->setCurrentRow(index);
            // Having no current row is separate from having no selected row, so the selection is
            // cleared as well.
            if (index < 0) list->clearSelection();
        });
    } else {
        Refuse(QStringLiteral("control %1 of %2 is no combo box or list").arg(id).arg(Name()));
    }
}

// Looks for the exact text first, then for the first match ignoring case. With items "abc" and
// "ABC", "ABC" picks index 1 and "Abc" picks index 0.
void DialogDriver::SelectString(int id, const QString& text) {
    QWidget* w = Usable(id);
    const QStringList texts = ItemTexts(w);
    qsizetype index = texts.indexOf(text);
    if (index < 0)
        for (qsizetype i = 0; i < texts.size() && index < 0; ++i)
            if (texts[i].compare(text, Qt::CaseInsensitive) == 0) index = i;
    // A control that is neither combo nor list has no texts and ends here too, with an empty item
    // list in the message.
    if (index < 0)
        Refuse(QStringLiteral("control %1 of %2 has no item \"%3\" (items: %4)")
                   .arg(id)
                   .arg(Name(), text, texts.join(QStringLiteral(", "))));
    SelectIndex(id, int(index));
}

// The first item whose data equals the value wins. Both branches compare Qt::UserRole, which is
// the default role of QComboBox::itemData.
void DialogDriver::SelectItemData(int id, const QVariant& data) {
    QWidget* w = Usable(id);
    int index = -1;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count() && index < 0; ++i)
            if (combo->itemData(i) == data) index = i;
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        for (int i = 0; i < list->count() && index < 0; ++i)
            if (list->item(i)->data(Qt::UserRole) == data) index = i;
    }
    if (index < 0)
        Refuse(QStringLiteral("control %1 of %2 has no item with data %3").arg(id).arg(Name(), data.toString()));
    SelectIndex(id, index);
}

// Returns -1 when nothing is current. A missing control fails both casts and is refused with the
// same message as a wrong type.
int DialogDriver::CurSel(int id) const {
    QWidget* w = dialog_.GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(w)) return list->currentRow();
    Refuse(QStringLiteral("control %1 of %2 is no combo box or list").arg(id).arg(Name()));
}

bool DialogDriver::Enabled(int id) const {
    QWidget* w = dialog_.GetDlgItem(id);
    if (!w) Refuse(QStringLiteral("%1 has no control %2").arg(Name()).arg(id));
    return w->isEnabled();
}

bool DialogDriver::Visible(int id) const {
    QWidget* w = dialog_.GetDlgItem(id);
    if (!w) Refuse(QStringLiteral("%1 has no control %2").arg(Name()).arg(id));
    return w->isVisibleTo(&dialog_);
}

void DialogDriver::Click(int id) {
    if (dialog_.IsEnded()) Refuse(QStringLiteral("%1 has already ended").arg(Name()));
    if (!dialog_.GetDlgItem(id)) {
        // A dialog without the button still takes Enter (IDOK) and Escape (IDCANCEL).
        if (id == fw::IDOK || id == fw::IDCANCEL || dialog_.HasHandler(id, fw::Notify::Clicked)) {
            // There is no widget to click, so the dialog's click handling is called directly,
            // without a Qt signal in between.
            dialog_.RunClicked(id);
            return;
        }
        Refuse(QStringLiteral("%1 has no control %2").arg(Name()).arg(id));
    }
    // click() silently does nothing on a disabled button; Usable turns that case into an error.
    auto* button = qobject_cast<QAbstractButton*>(Usable(id));
    if (!button) Refuse(QStringLiteral("control %1 of %2 is no button").arg(id).arg(Name()));
    Captured([&] { button->click(); });
}

int DialogDriver::Press(int id) {
    // Must exist before the click so that it records the boxes the handlers show. An exception
    // from a handler leaves Press before the check below.
    MessageRecorder recorder;
    Click(id);
    if (!dialog_.IsEnded()) {
        QStringList boxes;
        for (const fw::ShownMessage& m : recorder.Shown())
            boxes << Describe(m);
        // The messages go into the exception because the recorder is destroyed when Press is left.
        throw StillOpen(QStringLiteral("%1 is still open after pressing %2; message boxes meanwhile: %3")
                            .arg(Name())
                            .arg(id)
                            .arg(boxes.isEmpty() ? QStringLiteral("none") : boxes.join(QStringLiteral("; "))),
                        recorder.Shown());
    }
    return dialog_.EndCode();
}

// Unlike Click, this does not check whether the dialog has already ended.
void DialogDriver::ForceEnd(int code) {
    dialog_.EndDialog(code);
}

} // namespace fw::test
