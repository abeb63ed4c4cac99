#include "framework/testing/modal_script.h"

#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/dialog.h"

#include <cstdlib>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>

namespace fw::test {

namespace {

QString ClassName(const fw::Dialog& dialog) {
    int status = 0;
    const std::type_info& type = typeid(dialog);
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

} // namespace

ModalScript::ModalScript() : previousModal_(fw::CurrentModalHook()), previousMessage_(fw::CurrentMessageHook()) {
    fw::SetModalHook(this);
    fw::SetMessageHook(this);
}

ModalScript::~ModalScript() {
    if (fw::CurrentModalHook() != this || fw::CurrentMessageHook() != static_cast<fw::MessageHook*>(this))
        ADD_FAILURE() << "ModalScript ended out of order";
    fw::SetModalHook(previousModal_);
    fw::SetMessageHook(previousMessage_);
}

ModalScript& ModalScript::OnMessage(unsigned id, int answer) {
    messageAnswers_[id] = answer;
    return *this;
}

ModalScript& ModalScript::OnColor(std::optional<fw::ColorRef> answer) {
    return OnColor([answer](fw::ColorRef) { return answer; });
}

ModalScript& ModalScript::OnColor(std::function<std::optional<fw::ColorRef>(fw::ColorRef initial)> answer) {
    return OnStep(std::string(fw::kColorStep), [answer = std::move(answer)](const std::any& request) {
        return std::any(answer(std::any_cast<fw::ColorRef>(request)));
    });
}

ModalScript& ModalScript::OnStep(std::string step, StepHandler handler) {
    steps_[std::move(step)] = std::move(handler);
    return *this;
}

std::vector<unsigned> ModalScript::MessageIds() const {
    std::vector<unsigned> ids;
    for (const fw::ShownMessage& m : messages_)
        ids.push_back(m.id);
    return ids;
}

void ModalScript::RunDialog(fw::Dialog& dialog) {
    std::shared_ptr<Handler> handler;
    if (auto it = byType_.find(std::type_index(typeid(dialog))); it != byType_.end())
        handler = it->second;
    else if (auto byId = byTemplate_.find(dialog.TemplateId()); byId != byTemplate_.end())
        handler = byId->second;
    const QString name = QStringLiteral("dialog %1 (template %2, \"%3\")")
                             .arg(ClassName(dialog))
                             .arg(dialog.TemplateId())
                             .arg(dialog.windowTitle());
    if (!handler) {
        if (previousModal_) {
            previousModal_->RunDialog(dialog);
            return;
        }
        throw Unscripted(name);
    }
    DialogDriver driver(dialog);
    const std::optional<int> returned = (*handler)(driver);
    if (!dialog.IsEnded()) throw StillOpen(name + QStringLiteral(" is still open after its script returned"), {});
    if (returned && *returned != dialog.EndCode())
        throw std::logic_error(QStringLiteral("the script of %1 returned %2 but the dialog ended with %3")
                                   .arg(name)
                                   .arg(*returned)
                                   .arg(dialog.EndCode())
                                   .toStdString());
}

void ModalScript::DialogEnded(const fw::ShownDialog& shown) {
    log_.push_back(shown);
    if (previousModal_) previousModal_->DialogEnded(shown);
}

std::any ModalScript::AnswerStep(std::string_view step, const std::any& request) {
    if (step == fw::kColorStep)
        if (const auto* initial = std::any_cast<fw::ColorRef>(&request)) colorRequests_.push_back(*initial);
    const auto it = steps_.find(step);
    if (it != steps_.end()) return it->second(request);
    if (previousModal_) return previousModal_->AnswerStep(step, request);
    throw Unscripted(QStringLiteral("modal step \"%1\"").arg(QString::fromUtf8(step.data(), qsizetype(step.size()))));
}

int ModalScript::Answer(const fw::ShownMessage& message) {
    const size_t index = messages_.size();
    messages_.push_back(message);
    int answer = 0;
    const auto it = messageAnswers_.find(message.id);
    if (it != messageAnswers_.end())
        answer = CheckedAnswer(message, it->second);
    else if (previousMessage_)
        answer = previousMessage_->Answer(message);
    else
        answer = DefaultScriptAnswer(message);
    messages_[index].answer = answer;
    return answer;
}

} // namespace fw::test
