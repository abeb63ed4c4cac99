#pragma once
// Scripts every modal step of a test: dialogs (by class or by template id), message boxes and the other
// modal steps (colour chooser, ...). With a ModalScript installed DoModal never runs an event loop: the
// dialog's handler gets a DialogDriver, fills the controls and presses a button.
//
//   fw::test::ModalScript ms;
//   ms.On<CPasswordDlg>([](fw::test::DialogDriver& d) {
//       d.SetText(1067, "secret");
//       return d.Press(fw::IDOK);
//   });
//   ms.OnMessage(57683, fw::IDYES);
//   ms.OnColor(fw::RGB(255, 0, 0));
//   ... code under test ...
//   ASSERT_EQ(ms.Log().size(), 1u);
//
// Handlers are kept for the script's lifetime and serve every matching step. A dialog or step the script
// has no answer for goes to the ModalScript installed before it; with none it throws Unscripted. Message
// boxes follow MessageScript's rules (MB_OK boxes are answered IDOK).
//
// Every handler must run at least once: one that never did (also one replaced before it ran) fails the
// test when the script ends, naming the dialog, template, message or step, so a test whose checks sit in a
// handler cannot pass because the dialog stopped opening (a test ended by an exception or a skip is not
// told again). Script only what the case expects: a step that must not come is left unscripted and throws.
// A handler that is only a fallback (one fixture's answer for many tests) says so:
//
//   ms.OnMessage(kAskToSave, fw::IDNO).Optional();   // Optional() applies to the handler registered last

#include "framework/core/gdi.h"
#include "framework/testing/dialog_driver.h"
#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace fw::test {

class ModalScript : public fw::ModalHook, public fw::MessageHook {
public:
    // A dialog handler; nullopt when it returned nothing (the end code is the dialog's).
    using Handler = std::function<std::optional<int>(DialogDriver&)>;
    using StepHandler = std::function<std::any(const std::any& request)>;

    ModalScript();
    ~ModalScript() override;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // fn(DialogDriver&) returns the end code (d.Press(...)) or nothing; either way the dialog must have ended.
    template <class T, class F> ModalScript& On(F fn) {
        byType_[std::type_index(typeid(T))] = {std::make_shared<Handler>(Wrap(std::move(fn))), &TrackType(typeid(T))};
        return *this;
    }
    template <class F> ModalScript& OnTemplate(unsigned templateId, F fn) {
        byTemplate_[templateId] = {std::make_shared<Handler>(Wrap(std::move(fn))), &TrackTemplate(templateId)};
        return *this;
    }

    ModalScript& OnMessage(unsigned id, int answer);
    // The colour chooser's answer; std::nullopt = the user cancelled.
    ModalScript& OnColor(std::optional<fw::ColorRef> answer);
    ModalScript& OnColor(std::function<std::optional<fw::ColorRef>(fw::ColorRef initial)> answer);
    // Any other modal step by name (see fw::AskModalStep); the handler returns the step's answer type.
    ModalScript& OnStep(std::string step, StepHandler handler);
    // The handler registered last may never run (a fallback for a step that comes only sometimes).
    ModalScript& Optional();

    const std::vector<fw::ShownDialog>& Log() const { return log_; }
    const std::vector<fw::ShownMessage>& Messages() const { return messages_; }
    std::vector<unsigned> MessageIds() const;
    // The initial colours the colour chooser was opened with.
    const std::vector<fw::ColorRef>& ColorRequests() const { return colorRequests_; }

    // fw::ModalHook
    void RunDialog(fw::Dialog& dialog) override;
    void DialogEnded(const fw::ShownDialog& shown) override;
    std::any AnswerStep(std::string_view step, const std::any& request) override;
    // fw::MessageHook
    int Answer(const fw::ShownMessage& message) override;

private:
    template <class F> static Handler Wrap(F fn) {
        return [fn = std::move(fn)](DialogDriver& d) mutable -> std::optional<int> {
            if constexpr (std::is_void_v<std::invoke_result_t<F&, DialogDriver&>>) {
                fn(d);
                return std::nullopt;
            } else {
                return int(fn(d));
            }
        };
    }

    // One registration: what it answers, for the report when it never ran.
    struct Use {
        std::string what;
        bool used = false;
        bool optional = false;
    };
    struct DialogEntry {
        // Shared, so a handler keeps its state across dialogs and survives being replaced while it runs.
        std::shared_ptr<Handler> handler;
        Use* use;
    };
    struct MessageEntry {
        int answer;
        Use* use;
    };
    struct StepEntry {
        StepHandler handler;
        Use* use;
    };

    Use& Track(std::string what);
    Use& TrackType(const std::type_info& type);
    Use& TrackTemplate(unsigned templateId);
    // "dialog CPasswordDlg, message box 57683"; empty when every handler that had to run did.
    std::string UnusedHandlers() const;

    fw::ModalHook* previousModal_;
    fw::MessageHook* previousMessage_;
    // Exceptions in flight when the script began: a script unwound by a failing test reports nothing more.
    int uncaughtAtStart_;
    std::map<std::type_index, DialogEntry> byType_;
    std::map<unsigned, DialogEntry> byTemplate_;
    std::map<unsigned, MessageEntry> messageAnswers_;
    std::map<std::string, StepEntry, std::less<>> steps_;
    // Every registration, replaced ones included; a deque keeps the entries' pointers valid.
    std::deque<Use> uses_;
    std::vector<fw::ShownDialog> log_;
    std::vector<fw::ShownMessage> messages_;
    std::vector<fw::ColorRef> colorRequests_;
};

} // namespace fw::test
