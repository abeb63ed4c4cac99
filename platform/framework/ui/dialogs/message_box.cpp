#include "framework/ui/dialogs/message_box.h"

#include "framework/core/exceptions.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace fw {

namespace {

QString g_appTitle = QStringLiteral("QuorviStudio");
MessageHook* g_hook = nullptr;

unsigned ApplyDefaultIcon(unsigned flags)
{
    if (flags & MB_ICONMASK) return flags;
    const unsigned type = flags & MB_TYPEMASK;
    if (type == MB_OK || type == MB_OKCANCEL) return flags | MB_ICONEXCLAMATION;
    if (type == MB_YESNO || type == MB_YESNOCANCEL) return flags | MB_ICONQUESTION;
    return flags;
}

QMessageBox::Icon IconFor(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

ButtonSet ButtonsFor(unsigned flags)
{
    using B = QMessageBox;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{{B::Ok, IDOK}, {B::Cancel, IDCANCEL}}};
    case MB_ABORTRETRYIGNORE: return {{{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}}};
    case MB_YESNOCANCEL: return {{{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}}};
    case MB_YESNO: return {{{B::Yes, IDYES}, {B::No, IDNO}}};
    case MB_RETRYCANCEL: return {{{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}}};
    default: return {{{B::Ok, IDOK}}};
    }
}

int ShowRealBox(QWidget* owner, const ShownMessage& m)
{
    QMessageBox box(IconFor(m.flags), m.caption, m.text, QMessageBox::NoButton, owner);
    const ButtonSet set = ButtonsFor(m.flags);
    const unsigned defIndex = (m.flags & MB_DEFMASK) >> 8;
    for (size_t i = 0; i < set.buttons.size(); ++i) {
        QPushButton* b = box.addButton(set.buttons[i].first);
        if (i == defIndex) box.setDefaultButton(b);
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, result] : set.buttons)
        if (button == clicked) return result;
    // Closed without a button: Cancel when there is one, else the only button's result.
    for (const auto& [button, result] : set.buttons)
        if (result == IDCANCEL) return result;
    return set.buttons.size() == 1 ? set.buttons.front().second : IDCANCEL;
}

int Show(QWidget* owner, const Msg& message, const QString& caption, unsigned requested, unsigned flags)
{
    ShownMessage m{message.id, message.text, caption, requested, flags, 0};
    if (g_hook) return g_hook->Answer(m);
    return ShowRealBox(owner ? owner : QApplication::activeWindow(), m);
}

void PresentError(const QString& text)
{
    AfxMessageBox(Msg{0, text}, MB_OK | MB_ICONEXCLAMATION);
}

// Framework exceptions report themselves through message boxes once this library is loaded.
const bool g_presenterInstalled = (SetErrorPresenter(&PresentError), true);

} // namespace

MessageHook::~MessageHook() = default;

void SetAppTitle(const QString& title) { g_appTitle = title; }
QString AppTitle() { return g_appTitle; }

int AfxMessageBox(const Msg& message, unsigned flags)
{
    return Show(nullptr, message, g_appTitle, flags, ApplyDefaultIcon(flags));
}

int AfxMessageBox(unsigned stringId, unsigned flags)
{
    return AfxMessageBox(StrMsg(stringId), flags);
}

int WndMessageBox(QWidget* owner, const Msg& message, const QString& caption, unsigned flags)
{
    return Show(owner, message, caption, flags, flags);
}

void MessageBeep()
{
    QApplication::beep();
}

void SetMessageHook(MessageHook* hook) { g_hook = hook; }
MessageHook* CurrentMessageHook() { return g_hook; }

} // namespace fw
