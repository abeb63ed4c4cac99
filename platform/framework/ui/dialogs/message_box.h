#pragma once
// Message boxes. Every box of the program goes through these functions so that tests (and the scripted
// mode, QUORVI_SCRIPTED_MESSAGES) can answer and record them; production shows a QMessageBox.
//
// Who answers a box, in this order: the installed MessageHook (tests); the scripted mode, when
// QUORVI_SCRIPTED_MESSAGES is set (each box writes "message <id>: <text>" to standard error and takes the
// next listed answer or its default button); in strict test mode (QUORVI_STRICT_MODALS=1) nobody: the box
// throws UnansweredModal; otherwise a real QMessageBox.

#include "framework/core/strings.h"
#include "framework/ids.h"

#include <QString>
#include <vector>

class QWidget;

namespace fw {

// The application title used as the caption of AfxMessageBox.
void SetAppTitle(const QString& title);
QString AppTitle();

// With no icon in flags, MB_OK/MB_OKCANCEL boxes get the exclamation icon and MB_YESNO/MB_YESNOCANCEL the
// question icon. Returns IDOK, IDCANCEL, IDYES, IDNO, ...
int AfxMessageBox(const Msg& message, unsigned flags = MB_OK);
int AfxMessageBox(unsigned stringId, unsigned flags = MB_OK);
// A window's own message box: no default icon.
int WndMessageBox(QWidget* owner, const Msg& message, const QString& caption, unsigned flags);
void MessageBeep(); // recorded by an installed hook instead of sounding

struct ShownMessage {
    unsigned id = 0;
    QString text;
    QString caption;
    unsigned requestedFlags = 0; // as the caller passed them
    unsigned flags = 0;          // after the default-icon rule
    int answer = 0;
};

// Installed by tests (fw::test::MessageScript); see the order above.
class MessageHook {
public:
    virtual ~MessageHook();
    virtual int Answer(const ShownMessage& message) = 0;
    virtual void Beeped();
};
void SetMessageHook(MessageHook* hook);
MessageHook* CurrentMessageHook();

// What a box does when no hook answers it: the scripted mode's answer, a strict-mode failure or a real box.
int ShowUnhooked(QWidget* owner, const ShownMessage& message);

// The answers of the buttons of a box (flags & MB_TYPEMASK), in the order they are shown.
std::vector<int> ButtonsOf(unsigned flags);
// The answer of the default button (MB_DEFBUTTON2/3 when that button exists, else the first).
int DefaultAnswer(unsigned flags);
// "ok", "cancel", "yes", ... for IDOK, IDCANCEL, IDYES, ...; empty for anything else.
QString AnswerName(int answer);

} // namespace fw
