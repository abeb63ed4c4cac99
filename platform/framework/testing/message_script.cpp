/*
 * Answers and records message boxes in tests through a stack of hooks. MessageScript and
 * MessageRecorder save the current hook when built and install themselves, so a box reaches the
 * newest one first and travels down the saved pointers. A script tries its front expectation, then
 * the OnAny callback, then the hook below and last the default answer; a recorder notes the box
 * and passes it down. Destructors put the saved hook back, so these objects must end in reverse
 * order of creation.
 */
#include "framework/testing/message_script.h"

#include <QStringList>
#include <exception>
#include <gtest/gtest.h>

namespace fw::test {

namespace {

QString TypeName(unsigned flags) {
    switch (flags & fw::MB_TYPEMASK) {
    case fw::MB_OK:
        return QStringLiteral("MB_OK");
    case fw::MB_OKCANCEL:
        return QStringLiteral("MB_OKCANCEL");
    case fw::MB_ABORTRETRYIGNORE:
        return QStringLiteral("MB_ABORTRETRYIGNORE");
    case fw::MB_YESNOCANCEL:
        return QStringLiteral("MB_YESNOCANCEL");
    case fw::MB_YESNO:
        return QStringLiteral("MB_YESNO");
    case fw::MB_RETRYCANCEL:
        return QStringLiteral("MB_RETRYCANCEL");
    default:
        return QStringLiteral("type %1").arg(flags & fw::MB_TYPEMASK);
    }
}

// With no hook below, the box goes to ShowUnhooked, not to DefaultScriptAnswer: a recorder on its
// own brings none of the script rules with it.
int HandOn(fw::MessageHook* previous, const fw::ShownMessage& message) {
    return previous ? previous->Answer(message) : fw::ShowUnhooked(nullptr, message);
}

} // namespace

Unscripted::Unscripted(const QString& description)
    : fw::UnansweredModal(QStringLiteral("unscripted: ") + description), description_(description) {}

QString Describe(const fw::ShownMessage& message) {
    // The two-argument arg() fills both remaining places in one pass, so a "%3" inside the box
    // text is not taken for a placeholder.
    return QStringLiteral("message box %1 (%2): %3").arg(message.id).arg(TypeName(message.flags), message.text);
}

int DefaultScriptAnswer(const fw::ShownMessage& message) {
    if ((message.flags & fw::MB_TYPEMASK) == fw::MB_OK) return fw::IDOK;
    throw Unscripted(Describe(message));
}

int CheckedAnswer(const fw::ShownMessage& message, int answer) {
    for (int button : fw::ButtonsOf(message.flags))
        if (button == answer) return answer;
    throw Unscripted(QStringLiteral("answer %1 is not a button of %2").arg(answer).arg(Describe(message)));
}

MessageScript::MessageScript() : previous_(fw::CurrentMessageHook()) {
    fw::SetMessageHook(this);
}

MessageScript::~MessageScript() {
    if (fw::CurrentMessageHook() != this) ADD_FAILURE() << "MessageScript ended out of order";
    fw::SetMessageHook(previous_);
    // A test ended by an exception or skipped part way has said enough.
    if (std::uncaught_exceptions() > 0 || ::testing::Test::IsSkipped()) return;
    if (!expected_.empty()) {
        QStringList ids;
        for (const Expectation& e : expected_)
            ids << QString::number(e.id());
        ADD_FAILURE() << "message boxes expected but not shown: " << ids.join(u", ").toStdString();
    }
    if (onAnyNeverAnswered_ > 0 || (onAny_ && !onAnyAnswered_))
        ADD_FAILURE() << "an OnAny answer never answered a message box";
}

// The reference stays valid while more expectations are added, as a deque does not move its
// elements on emplace_back, but it ends once a box takes this expectation.
MessageScript::Expectation& MessageScript::Expect(unsigned id) {
    return expected_.emplace_back(id);
}

MessageScript& MessageScript::OnAny(std::function<int(const fw::ShownMessage&)> answer) {
    // Remembers a callback replaced before it answered, since the flag is reset below. After
    // OnAny(a) and OnAny(b), with only b answering, the count is 1 and the test still fails.
    if (onAny_ && !onAnyAnswered_) ++onAnyNeverAnswered_;
    onAny_ = std::move(answer);
    onAnyAnswered_ = false;
    return *this;
}

std::vector<unsigned> MessageScript::ShownIds() const {
    std::vector<unsigned> ids;
    for (const fw::ShownMessage& m : shown_)
        ids.push_back(m.id);
    return ids;
}

int MessageScript::Answer(const fw::ShownMessage& message) {
    // Recorded before answering, so a box that throws is in the record too.
    const size_t index = shown_.size();
    shown_.push_back(message);
    int answer = 0;
    // Only the front is compared. With 5 then 7 expected, a box 7 that comes first is passed over
    // here and both expectations stay pending.
    if (!expected_.empty() && expected_.front().id() == message.id) {
        // Copied because pop_front destroys the element the answer is read from.
        const Expectation e = expected_.front();
        expected_.pop_front();
        answer = CheckedAnswer(message, e.answer().value_or(fw::DefaultAnswer(message.flags)));
    } else if (onAny_ && (answer = onAny_(message)) != 0) {
        onAnyAnswered_ = true;
        answer = CheckedAnswer(message, answer);
    } else if (previous_) {
        answer = previous_->Answer(message);
    } else {
        answer = DefaultScriptAnswer(message);
    }
    // Written by index, as an answering callback may cause another box and so append to shown_ in
    // the meantime.
    shown_[index].answer = answer;
    return answer;
}

void MessageScript::Beeped() {
    ++beeps_;
}

MessageRecorder::MessageRecorder() : previous_(fw::CurrentMessageHook()) {
    fw::SetMessageHook(this);
}

MessageRecorder::~MessageRecorder() {
    fw::SetMessageHook(previous_);
}

int MessageRecorder::Answer(const fw::ShownMessage& message) {
    shown_.push_back(message);
    const int answer = HandOn(previous_, message);
    shown_.back().answer = answer;
    return answer;
}

void MessageRecorder::Beeped() {
    if (previous_) previous_->Beeped();
}

} // namespace fw::test
