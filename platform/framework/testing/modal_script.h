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

#include "framework/core/gdi.h"
#include "framework/testing/dialog_driver.h"
#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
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
        byType_[std::type_index(typeid(T))] = std::make_shared<Handler>(Wrap(std::move(fn)));
        return *this;
    }
    template <class F> ModalScript& OnTemplate(unsigned templateId, F fn) {
        byTemplate_[templateId] = std::make_shared<Handler>(Wrap(std::move(fn)));
        return *this;
    }

    ModalScript& OnMessage(unsigned id, int answer);
    // The colour chooser's answer; std::nullopt = the user cancelled.
    ModalScript& OnColor(std::optional<fw::ColorRef> answer);
    ModalScript& OnColor(std::function<std::optional<fw::ColorRef>(fw::ColorRef initial)> answer);
    // Any other modal step by name (see fw::AskModalStep); the handler returns the step's answer type.
    ModalScript& OnStep(std::string step, StepHandler handler);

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

    fw::ModalHook* previousModal_;
    fw::MessageHook* previousMessage_;
    // Shared, so a handler keeps its state across dialogs and survives being replaced while it runs.
    std::map<std::type_index, std::shared_ptr<Handler>> byType_;
    std::map<unsigned, std::shared_ptr<Handler>> byTemplate_;
    std::map<unsigned, int> messageAnswers_;
    std::map<std::string, StepHandler, std::less<>> steps_;
    std::vector<fw::ShownDialog> log_;
    std::vector<fw::ShownMessage> messages_;
    std::vector<fw::ColorRef> colorRequests_;
};

} // namespace fw::test
