#pragma once
// Message boxes. Every box of the program goes through these functions so that tests (and the scripted
// mode, QUORVI_SCRIPTED_MESSAGES) can answer and record them; production shows a QMessageBox.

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
void MessageBeep();

struct ShownMessage {
    unsigned id = 0;
    QString text;
    QString caption;
    unsigned requestedFlags = 0; // as the caller passed them
    unsigned flags = 0;          // after the default-icon rule
    int answer = 0;
};

// Installed by tests and by the scripted mode; without a hook a real QMessageBox is shown.
class MessageHook {
public:
    virtual ~MessageHook();
    virtual int Answer(const ShownMessage& message) = 0;
};
void SetMessageHook(MessageHook* hook);
MessageHook* CurrentMessageHook();

} // namespace fw
