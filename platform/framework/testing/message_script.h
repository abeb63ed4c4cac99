#pragma once
// Scripts and records the message boxes a test causes. A MessageScript installs itself for its lifetime
// (scripts nest: the newest answers first and hands on what it has no answer for).
//
//   fw::test::MessageScript ms;
//   ms.Expect(57683).Answer(fw::IDYES);   // ordered expectations
//   ms.OnAny([](const fw::ShownMessage& m) { return m.id == 7 ? fw::IDNO : 0; });   // 0 = no answer
//   ... code under test ...
//   EXPECT_EQ(ms.ShownIds(), (std::vector<unsigned>{57683}));
//
// A box that matches no expectation and no OnAny answer goes to the script installed before this one; with
// none, an MB_OK box is answered IDOK and any other box throws Unscripted, carrying its text.
// Expectations still pending when the script ends fail the test, and so does an OnAny answer that never
// answered a box.

#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace fw::test {

// A modal step the installed script has no answer for.
class Unscripted : public fw::UnansweredModal {
public:
    explicit Unscripted(const QString& description);
    const QString& description() const { return description_; }

private:
    QString description_;
};

// What a test script does with a box nobody scripted: IDOK for MB_OK boxes, else throw Unscripted.
int DefaultScriptAnswer(const fw::ShownMessage& message);
// "message box 61696 (MB_OK): Please enter an integer."
QString Describe(const fw::ShownMessage& message);

class MessageScript : public fw::MessageHook {
public:
    MessageScript();
    ~MessageScript() override;
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    class Expectation {
    public:
        explicit Expectation(unsigned id) : id_(id) {}
        // Without Answer the box takes its default button.
        Expectation& Answer(int answer) {
            answer_ = answer;
            return *this;
        }
        unsigned id() const { return id_; }
        std::optional<int> answer() const { return answer_; }

    private:
        unsigned id_;
        std::optional<int> answer_;
    };

    Expectation& Expect(unsigned id);
    // Asked for every box no expectation takes; returns the answer, or 0 to hand the box on.
    MessageScript& OnAny(std::function<int(const fw::ShownMessage&)> answer);

    const std::vector<fw::ShownMessage>& Shown() const { return shown_; }
    std::vector<unsigned> ShownIds() const;
    size_t PendingExpectations() const { return expected_.size(); }
    int Beeps() const { return beeps_; }

    int Answer(const fw::ShownMessage& message) override;
    void Beeped() override;

private:
    fw::MessageHook* previous_;
    std::deque<Expectation> expected_;
    std::function<int(const fw::ShownMessage&)> onAny_;
    bool onAnyAnswered_ = false;
    int onAnyNeverAnswered_ = 0; // earlier OnAny answers that were replaced without answering
    std::vector<fw::ShownMessage> shown_;
    int beeps_ = 0;
};

// Records the boxes shown while it lives and hands each on unchanged (DialogDriver::Press uses it to list
// the boxes shown while a dialog refused to close).
class MessageRecorder : public fw::MessageHook {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<fw::ShownMessage>& Shown() const { return shown_; }
    int Answer(const fw::ShownMessage& message) override;
    void Beeped() override;

private:
    fw::MessageHook* previous_;
    std::vector<fw::ShownMessage> shown_;
};

// Checks that an answer is one of the box's buttons (a script answering IDYES to an MB_OK box is a test
// fault) and throws Unscripted when it is not.
int CheckedAnswer(const fw::ShownMessage& message, int answer);

} // namespace fw::test
