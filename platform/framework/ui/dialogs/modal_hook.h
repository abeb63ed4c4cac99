#pragma once
// The hook through which tests answer modal steps (dialogs, colour chooser, and every later step such as
// file dialogs or popup menus) without an event loop, and the strict test mode in which a step that nobody
// answers fails at once instead of waiting for a person.

#include "framework/ui/run_end.h"

#include <QString>
#include <any>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <typeinfo>

namespace fw {

class Dialog;

// One DoModal as it ended: logged for every dialog, including one ended before it was shown.
struct ShownDialog {
    QString className;
    unsigned templateId = 0;
    QString caption;
    int result = 0;
};

class ModalHook {
public:
    virtual ~ModalHook();
    // Runs a dialog whose OnInitDialog has run and which has not ended; must leave it ended (EndDialog).
    virtual void RunDialog(Dialog& dialog) = 0;
    virtual void DialogEnded(const ShownDialog& shown);
    // Any other modal step, named by step ("color", ...), with its request. Returns the answer, or an empty
    // std::any to let the step run as if no hook were installed.
    virtual std::any AnswerStep(std::string_view step, const std::any& request);
};

void SetModalHook(ModalHook* hook);
ModalHook* CurrentModalHook();

// QUORVI_STRICT_MODALS=1 (ctest sets it for every test): a modal step that no hook answers throws
// UnansweredModal instead of showing a window.
bool StrictModals();

class UnansweredModal : public std::runtime_error {
public:
    explicit UnansweredModal(const QString& description);
};
// Writes the description to standard error (so it is seen even where the exception is swallowed) and throws.
[[noreturn]] void FailUnansweredModal(const QString& description);

// How a modal step asks the hook. Returns the hook's answer; nullopt means: run the real step. In strict
// mode an unanswered step throws UnansweredModal. While the run ends, and when nobody can answer (the step
// is then refused and ends the run), the answer is Answer's empty value: no file, no colour, no command.
template <class Answer>
std::optional<Answer> AskModalStep(std::string_view step, const std::any& request, const QString& description) {
    if (RunEnding()) return Answer{};
    if (ModalHook* hook = CurrentModalHook()) {
        std::any answer = hook->AnswerStep(step, request);
        if (answer.has_value()) {
            if (const Answer* typed = std::any_cast<Answer>(&answer)) return *typed;
            throw std::logic_error("the modal hook answered step '" + std::string(step) + "' with a " +
                                   answer.type().name() + ", not a " + typeid(Answer).name());
        }
    }
    if (StrictModals()) FailUnansweredModal(description);
    if (NobodyToAsk()) {
        RefuseUnattendedStep(description);
        return Answer{};
    }
    return std::nullopt;
}

} // namespace fw
