/*
 * Stands in for the user at dialogs, message boxes and named modal steps, acting as the modal hook
 * and the message hook at once. Registrations fill lookup maps whose entries point to a Use
 * record; running a handler marks its record, and the destructor fails the test for records
 * neither marked nor optional. What has no entry goes to the hook that was installed before, and
 * without one it throws, or for an MB_OK box takes the default. Both hooks are restored at the
 * end, so scripts must nest.
 */
#include "framework/testing/modal_script.h"

#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/dialog.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace fw::test {

namespace {

// __cxa_demangle allocates its result with malloc, hence the free deleter. When it fails, the raw
// mangled name is used instead.
QString ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

} // namespace

ModalScript::ModalScript()
    : previousModal_(fw::CurrentModalHook()), previousMessage_(fw::CurrentMessageHook()),
      uncaughtAtStart_(std::uncaught_exceptions()) {
    fw::SetModalHook(this);
    fw::SetMessageHook(this);
}

// The exception count is compared with the one at the start, not with zero: a script created while
// another exception is already unwinding starts at 1, still finds 1 at its normal end, and so
// reports its unused handlers.
ModalScript::~ModalScript() {
    if (fw::CurrentModalHook() != this || fw::CurrentMessageHook() != static_cast<fw::MessageHook*>(this))
        ADD_FAILURE() << "ModalScript ended out of order";
    fw::SetModalHook(previousModal_);
    fw::SetMessageHook(previousMessage_);
    // A test ended by an exception or skipped part way has said enough.
    if (std::uncaught_exceptions() > uncaughtAtStart_ || ::testing::Test::IsSkipped()) return;
    if (const std::string unused = UnusedHandlers(); !unused.empty())
        ADD_FAILURE() << "scripted but never shown: " << unused << " (a handler that may not run is marked Optional())";
}

std::string ModalScript::UnusedHandlers() const {
    // Named once each, with how often a replaced handler of the same name never ran.
    std::vector<std::pair<std::string, int>> unused;
    // Entries with the same label are merged in order of first registration: two OnMessage calls
    // for box 7 that both never ran give "message box 7 (2 handlers)". If one of them ran, only
    // the other is counted.
    for (const Use& use : uses_) {
        if (use.used || use.optional) continue;
        auto same = std::find_if(unused.begin(), unused.end(), [&](const auto& u) { return u.first == use.what; });
        if (same == unused.end())
            unused.emplace_back(use.what, 1);
        else
            ++same->second;
    }
    std::string names;
    for (const auto& [what, times] : unused)
        names += (names.empty() ? "" : ", ") + what + (times > 1 ? " (" + std::to_string(times) + " handlers)" : "");
    return names;
}

// Adds a record even for a label already present. Replacing a map entry drops its pointer but
// leaves the old record here, which is how a handler replaced before it ran still gets reported.
ModalScript::Use& ModalScript::Track(std::string what) {
    return uses_.emplace_back(Use{std::move(what)});
}

ModalScript::Use& ModalScript::TrackType(const std::type_info& type) {
    return Track("dialog " + ClassName(type).toStdString());
}

ModalScript::Use& ModalScript::TrackTemplate(unsigned templateId) {
    return Track("dialog template " + std::to_string(templateId));
}

// Works on the newest record, so it must directly follow the registration it is meant for; another
// registration in between would take the mark instead.
ModalScript& ModalScript::Optional() {
    if (uses_.empty()) throw std::logic_error("Optional() follows the registration of a handler");
    uses_.back().optional = true;
    return *this;
}

ModalScript& ModalScript::OnMessage(unsigned id, int answer) {
    messageAnswers_[id] = {answer, &Track("message box " + std::to_string(id))};
    return *this;
}

ModalScript& ModalScript::OnColor(std::optional<fw::ColorRef> answer) {
    return OnColor([answer](fw::ColorRef) { return answer; });
}

ModalScript& ModalScript::OnColor(std::function<std::optional<fw::ColorRef>(fw::ColorRef initial)> answer) {
    // The returned any holds a std::optional<ColorRef>, also when the user cancels, so whoever
    // asked must cast to that type and not to ColorRef. A request of another type makes the
    // any_cast throw.
    return OnStep(std::string(fw::kColorStep), [answer = std::move(answer)](const std::any& request) {
        return std::any(answer(std::any_cast<fw::ColorRef>(request)));
    });
}

ModalScript& ModalScript::OnStep(std::string step, StepHandler handler) {
    // The label is built before step is moved into the map key below.
    Use& use = Track("modal step \"" + step + "\"");
    steps_[std::move(step)] = {std::move(handler), &use};
    return *this;
}

std::vector<unsigned> ModalScript::MessageIds() const {
    std::vector<unsigned> ids;
    for (const fw::ShownMessage& m : messages_)
        ids.push_back(m.id);
    return ids;
}

void ModalScript::RunDialog(fw::Dialog& dialog) {
    // typeid yields the dialog's dynamic type and the match is exact, so a handler registered for
    // a base class does not serve a derived dialog. A class entry wins over a template entry for
    // the same dialog.
    const DialogEntry* entry = nullptr;
    if (auto it = byType_.find(std::type_index(typeid(dialog))); it != byType_.end())
        entry = &it->second;
    else if (auto byId = byTemplate_.find(dialog.TemplateId()); byId != byTemplate_.end())
        entry = &byId->second;
    const std::shared_ptr<Handler> handler = entry ? entry->handler : nullptr;
    // Marked before the handler runs, so a handler that throws still counts as shown.
    if (entry) entry->use->used = true;
    const QString name = QStringLiteral("dialog %1 (template %2, \"%3\")")
                             .arg(ClassName(typeid(dialog)))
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
    // Logged by every script down the chain, whichever of them ran the dialog, so an outer
    // script's Log() also lists dialogs answered by an inner one.
    log_.push_back(shown);
    if (previousModal_) previousModal_->DialogEnded(shown);
}

std::any ModalScript::AnswerStep(std::string_view step, const std::any& request) {
    // Noted before the lookup, so ColorRequests() includes choosers answered by an outer script or
    // by nobody. The pointer form of any_cast gives null on another type, and then nothing is
    // noted.
    if (step == fw::kColorStep)
        if (const auto* initial = std::any_cast<fw::ColorRef>(&request)) colorRequests_.push_back(*initial);
    const auto it = steps_.find(step);
    if (it != steps_.end()) {
        it->second.use->used = true;
        return it->second.handler(request);
    }
    if (previousModal_) return previousModal_->AnswerStep(step, request);
    throw Unscripted(QStringLiteral("modal step \"%1\"").arg(QString::fromUtf8(step.data(), qsizetype(step.size()))));
}

int ModalScript::Answer(const fw::ShownMessage& message) {
    const size_t index = messages_.size();
    messages_.push_back(message);
    int answer = 0;
    // Looked up by id alone: unlike MessageScript's expectations, answers have no order and are
    // not used up.
    const auto it = messageAnswers_.find(message.id);
    if (it != messageAnswers_.end()) {
        it->second.use->used = true;
        answer = CheckedAnswer(message, it->second.answer);
    } else if (previousMessage_) {
        answer = previousMessage_->Answer(message);
    } else {
        answer = DefaultScriptAnswer(message);
    }
    messages_[index].answer = answer;
    return answer;
}

} // namespace fw::test
