/*
 * Shows message boxes and decides who answers them. The AfxMessageBox and WndMessageBox calls meet
 * in Show, which asks the installed hook first; without one, ShowUnhooked goes through scripted
 * answers, an ending run, strict mode and a missing display before it opens a real box. ButtonsOf
 * and DefaultAnswer derive the possible answers from the flags, so the scripted and the real box
 * agree on them. Loading the code also registers PresentError, through which framework exceptions
 * reach the same path.
 */
#include "framework/ui/dialogs/message_box.h"

#include "framework/core/exceptions.h"
#include "framework/ui/dialogs/modal_hook.h"
#include "framework/ui/run_end.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fw {

namespace {

QString g_appTitle = QStringLiteral("QuorviStudio");
MessageHook* g_messageHook = nullptr;

// An icon the caller chose is kept. Types outside the OK and Yes/No families, such as
// Retry/Cancel, stay without one.
unsigned ApplyDefaultIcon(unsigned flags) {
    if (flags & MB_ICONMASK) return flags;
    const unsigned type = flags & MB_TYPEMASK;
    if (type == MB_OK || type == MB_OKCANCEL) return flags | MB_ICONEXCLAMATION;
    if (type == MB_YESNO || type == MB_YESNOCANCEL) return flags | MB_ICONQUESTION;
    return flags;
}

QMessageBox::Icon IconFor(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Each known answer has its own Qt button, which lets ShowRealBox compare in the other direction
// to find the answer clicked.
QMessageBox::StandardButton QtButton(int answer) {
    switch (answer) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

int ShowRealBox(QWidget* owner, const ShownMessage& m) {
    QMessageBox box(IconFor(m.flags), m.caption, m.text, QMessageBox::NoButton, owner);
    const std::vector<int> answers = ButtonsOf(m.flags);
    const int defaultAnswer = DefaultAnswer(m.flags);
    for (int answer : answers) {
        QPushButton* b = box.addButton(QtButton(answer));
        if (answer == defaultAnswer) box.setDefaultButton(b);
    }
    box.exec();
    // Without a clicked button this is NoButton, which matches none of the answers, so the
    // fallbacks below decide.
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : answers)
        if (QtButton(answer) == clicked) return answer;
    // Closed without a button: Cancel when there is one, else the only button's answer.
    for (int answer : answers)
        if (answer == IDCANCEL) return answer;
    return answers.size() == 1 ? answers.front() : IDCANCEL;
}

// One line per box, so scripts can read standard error line by line.
QString OneLine(const QString& text) {
    // The backslash is doubled as well, so a line break in the text can be told from a backslash
    // followed by n.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\\')
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

// The scripted mode for end-to-end runs (QUORVI_SCRIPTED_MESSAGES, see README "Testing").
class ScriptedMessages {
public:
    // The variable is read once, at the first box; later changes have no effect. Set but empty, it
    // still turns the mode on, and each box then takes its default.
    static ScriptedMessages* Instance() {
        static const std::unique_ptr<ScriptedMessages> instance =
            qEnvironmentVariableIsSet("QUORVI_SCRIPTED_MESSAGES")
                ? std::make_unique<ScriptedMessages>(qEnvironmentVariable("QUORVI_SCRIPTED_MESSAGES"))
                : nullptr;
        return instance.get();
    }

    // " Yes ,,no" gives the two answers "yes" and "no": empty parts are skipped and case and outer
    // blanks do not matter.
    explicit ScriptedMessages(const QString& list) {
        for (const QString& token : list.split(u',', Qt::SkipEmptyParts))
            answers_.push_back(token.trimmed().toLower());
    }

    // A box uses up one token even when the token does not fit its buttons, so the following
    // answers stay lined up with their boxes. Once the list is used up, the default is taken.
    int Answer(const ShownMessage& m) {
        Write(QStringLiteral("message %1: %2").arg(m.id).arg(OneLine(m.text)));
        const int fallback = DefaultAnswer(m.flags);
        if (next_ >= answers_.size()) return fallback;
        const QString token = answers_[next_++];
        if (token == u"default") return fallback;
        for (int answer : ButtonsOf(m.flags))
            if (AnswerName(answer) == token) return answer;
        Write(QStringLiteral("scripted messages: answer '%1' is not a button of message %2; taking '%3'")
                  .arg(token)
                  .arg(m.id)
                  .arg(AnswerName(fallback)));
        return fallback;
    }

private:
    // Flushing at once keeps the line in the output even if the process ends abruptly afterwards.
    static void Write(const QString& line) {
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    }

    std::vector<QString> answers_;
    size_t next_ = 0;
};

// The message carries both the flags as requested and those with the default icon added, so a hook
// can examine either.
int Show(QWidget* owner, const Msg& message, const QString& caption, unsigned requested, unsigned flags) {
    const ShownMessage m{message.id, message.text, caption, requested, flags, 0};
    if (g_messageHook) return g_messageHook->Answer(m);
    return ShowUnhooked(owner, m);
}

// The text comes from an exception rather than the string table, so the message has id 0.
void PresentError(const QString& text) {
    AfxMessageBox(Msg{0, text}, MB_OK | MB_ICONEXCLAMATION);
}

// Framework exceptions report themselves through message boxes once this library is loaded.
const bool g_presenterInstalled = (SetErrorPresenter(&PresentError), true);

} // namespace

MessageHook::~MessageHook() = default;
void MessageHook::Beeped() {}

void SetAppTitle(const QString& title) {
    g_appTitle = title;
}
QString AppTitle() {
    return g_appTitle;
}

// There is no owner here, so a real box is placed over the active window.
int AfxMessageBox(const Msg& message, unsigned flags) {
    return Show(nullptr, message, g_appTitle, flags, ApplyDefaultIcon(flags));
}

int AfxMessageBox(unsigned stringId, unsigned flags) {
    return AfxMessageBox(StrMsg(stringId), flags);
}

// The flags are passed on unchanged: unlike AfxMessageBox, no default icon is added.
int WndMessageBox(QWidget* owner, const Msg& message, const QString& caption, unsigned flags) {
    return Show(owner, message, caption, flags, flags);
}

void MessageBeep() {
    if (g_messageHook)
        g_messageHook->Beeped();
    else
        QApplication::beep();
}

// The hook is not owned. Whoever installs it must remove it before it is destroyed, because the
// pointer is used for each later box and beep.
void SetMessageHook(MessageHook* hook) {
    g_messageHook = hook;
}
MessageHook* CurrentMessageHook() {
    return g_messageHook;
}

// The installed hook is not consulted here, so a hook may pass a box on to this function without
// being called again. The order of the tests matters: scripted answers are used even in a run that
// is ending or strict.
int ShowUnhooked(QWidget* owner, const ShownMessage& message) {
    if (ScriptedMessages* scripted = ScriptedMessages::Instance()) return scripted->Answer(message);
    if (RunEnding()) {
        // Nobody is asked any more: Cancel where the box has it, so nothing is decided for the user.
        const std::vector<int> answers = ButtonsOf(message.flags);
        // An OK/Cancel box gives IDCANCEL here, while a Yes/No box has no Cancel and gives its
        // default, Yes unless the flags name another button.
        return std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end() ? IDCANCEL
                                                                                    : DefaultAnswer(message.flags);
    }
    if (StrictModals())
        FailUnansweredModal(QStringLiteral("message box %1: %2").arg(message.id).arg(OneLine(message.text)));
    if (NobodyToAsk()) {
        // No display: the box is written to standard error as in the scripted mode and takes its default.
        static ScriptedMessages headless{QString()};
        // The instance has no answers of its own, so its boxes take their defaults.
        return headless.Answer(message);
    }
    return ShowRealBox(owner ? owner : QApplication::activeWindow(), message);
}

// The order is part of the contract, since DefaultAnswer uses it as an index. An unknown type is
// treated as a box with OK only.
std::vector<int> ButtonsOf(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// The default button's number sits in bits 8 and up, counted from zero: MB_YESNO with
// MB_DEFBUTTON2 gives index 1, so IDNO. An index beyond the last button falls back to the first.
int DefaultAnswer(unsigned flags) {
    const std::vector<int> answers = ButtonsOf(flags);
    const size_t index = (flags & MB_DEFMASK) >> 8;
    return index < answers.size() ? answers[index] : answers.front();
}

// The names must stay in lower case, because scripted tokens are lowered before they are compared
// with them.
QString AnswerName(int answer) {
    switch (answer) {
    case IDOK:
        return QStringLiteral("ok");
    case IDCANCEL:
        return QStringLiteral("cancel");
    case IDABORT:
        return QStringLiteral("abort");
    case IDRETRY:
        return QStringLiteral("retry");
    case IDIGNORE:
        return QStringLiteral("ignore");
    case IDYES:
        return QStringLiteral("yes");
    case IDNO:
        return QStringLiteral("no");
    default:
        return {};
    }
}

} // namespace fw
