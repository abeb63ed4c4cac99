/*
 * Keeps one table of handlers per object and answers routed messages from it. The registration
 * calls wrap each handler in a common signature, and OnCmdMsg picks the entry kind from its
 * arguments: a handler query or an update when ui is set, otherwise a notification or a command.
 * Its return value steers RouteToNext, where false passes the message to the next target.
 */
#include "framework/ui/commands/command_target.h"

#include "framework/ui/commands/router.h"

namespace fw {

CommandTarget::CommandTarget() = default;

// The derived parts are already gone here; ForgetTarget only compares the address, so nothing is
// called on this object.
CommandTarget::~CommandTarget() {
    CommandRouter::ForgetTarget(this);
}

void CommandTarget::OnCommand(int id, std::function<void()> handler) {
    entries_.push_back(
        {EntryKind::Command, id, id, 0, [h = std::move(handler)](int, CmdUI*, const QVariant&) { h(); }});
}

void CommandTarget::OnCommandRange(int first, int last, std::function<void(int id)> handler) {
    entries_.push_back(
        {EntryKind::Command, first, last, 0, [h = std::move(handler)](int id, CmdUI*, const QVariant&) { h(id); }});
}

void CommandTarget::OnUpdate(int id, std::function<void(CmdUI&)> handler) {
    OnUpdateRange(id, id, std::move(handler));
}

void CommandTarget::OnUpdateRange(int first, int last, std::function<void(CmdUI&)> handler) {
    entries_.push_back(
        {EntryKind::Update, first, last, 0, [h = std::move(handler)](int, CmdUI* ui, const QVariant&) { h(*ui); }});
}

void CommandTarget::OnCommandValue(int id, std::function<void(const QVariant&)> handler) {
    entries_.push_back(
        {EntryKind::Command, id, id, 0, [h = std::move(handler)](int, CmdUI*, const QVariant& param) { h(param); }});
}

void CommandTarget::OnControlNotify(int id, int code, std::function<void()> handler) {
    entries_.push_back(
        {EntryKind::Notify, id, id, code, [h = std::move(handler)](int, CmdUI*, const QVariant&) { h(); }});
}

// The newest entry wins, so a derived class's constructor overrides what its base registered.
const CommandTarget::Entry* CommandTarget::Find(EntryKind kind, int id, int code) const {
    // Both ends of the range count. Command and update entries are stored with code 0, which is
    // also the default searched for, so only notifications are told apart by code.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->kind == kind && it->first <= id && id <= it->last && it->code == code) return &*it;
    return nullptr;
}

bool CommandTarget::OnCmdMsg(int id, CmdUI* ui, const QVariant& param) {
    if (ui && ui->IsHandlerQuery()) return Find(EntryKind::Command, id) != nullptr;
    if (ui) {
        const Entry* entry = Find(EntryKind::Update, id);
        if (!entry) return false;
        const auto call = entry->call; // the handler may register more entries
        // Drops a flag left by an earlier target, so that the result below reflects this handler
        // alone. Requests already recorded in ui stay and reach the next target.
        ui->TakeContinueRouting();
        call(id, ui, param);
        return !ui->TakeContinueRouting();
    }
    const bool notification = param.metaType() == QMetaType::fromType<ControlNotification>();
    const Entry* entry = notification ? Find(EntryKind::Notify, id, param.value<ControlNotification>().code)
                                      : Find(EntryKind::Command, id);
    if (!entry) return false;
    // Copied for the same reason as above: a registration during the call may reallocate entries_
    // and destroy the function being run.
    const auto call = entry->call;
    call(id, nullptr, param);
    return true;
}

bool CommandTarget::RouteToNext(int id, CmdUI* ui, const QVariant& param, std::initializer_list<CommandTarget*> next) {
    for (CommandTarget* target : next)
        if (target && target->OnCmdMsg(id, ui, param)) return true;
    return false;
}

} // namespace fw
