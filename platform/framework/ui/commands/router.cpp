#include "framework/ui/commands/router.h"

#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/command_target.h"
#include "framework/ui/dialogs/dispatch_guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace fw {

// Starts an idle pass after the events that can change what is enabled, and refreshes the accelerators'
// state just before a key press is matched against them.
class IdleEventFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Comes before the key is matched against the shortcuts (to the window and then once more to
            // its focus widget; refreshing twice is cheaper than telling the two apart).
            CommandRouter::Instance().BeforeShortcut();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
            CommandRouter::Instance().ScheduleIdleUpdate();
            break;
        default:
            break;
        }
        return false;
    }
};

CommandUIClient::~CommandUIClient() = default;

CommandRouter::CommandRouter() = default;

CommandRouter& CommandRouter::Instance() {
    // Never destroyed: targets and clients that die during static destruction may still call in.
    static CommandRouter* router = new CommandRouter;
    return *router;
}

void CommandRouter::ForgetTarget(CommandTarget* target) {
    CommandRouter& router = Instance();
    if (router.root_ == target) router.root_ = nullptr;
}

void CommandRouter::SetRoot(CommandTarget* root) {
    root_ = root;
    if (root) InstallIdleTrigger();
}

void CommandRouter::InstallIdleTrigger() {
    if (eventFilter_ || !QCoreApplication::instance()) return;
    eventFilter_ = new IdleEventFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(eventFilter_);
}

bool CommandRouter::InputBlocked() const {
    if (blockCount_ > 0) return true;
    return blockedPredicate_ && blockedPredicate_();
}

void CommandRouter::UnblockInput() {
    if (blockCount_ > 0) --blockCount_;
}

void CommandRouter::SetInputBlockedPredicate(std::function<bool()> predicate) {
    blockedPredicate_ = std::move(predicate);
}

bool CommandRouter::IsEnabled(int id) {
    CommandTarget* root = root_;
    if (id == 0 || !root) return false;
    CmdUI probe(id, CmdUI::Kind::Probe);
    bool ran = false;
    GuardDispatch([&] {
        root->OnCmdMsg(id, &probe, {});
        ran = true;
    });
    return ran && probe.enabled();
}

bool CommandRouter::Execute(int id, const QVariant& param) {
    if (InputBlocked() || !IsEnabled(id)) return false;
    CommandTarget* root = root_;
    bool handled = false;
    if (root) GuardDispatch([&] { handled = root->OnCmdMsg(id, nullptr, param); });
    ScheduleIdleUpdate();
    return handled;
}

bool CommandRouter::Notify(int id, int code) {
    CommandTarget* root = root_;
    if (id == 0 || !root || InputBlocked()) return false;
    bool handled = false;
    GuardDispatch([&] { handled = root->OnCmdMsg(id, nullptr, QVariant::fromValue(ControlNotification{code})); });
    ScheduleIdleUpdate();
    return handled;
}

void CommandRouter::Update(CmdUI& ui, bool disableIfNoHandler) {
    if (ui.id == 0) return;
    CommandTarget* root = root_;
    if (root) GuardDispatch([&] { root->OnCmdMsg(ui.id, &ui, {}); });
    // An update handler that left the enabled state alone counts as no update handler.
    if (disableIfNoHandler && !ui.enableChanged()) {
        CmdUI query = CmdUI::HandlerQuery(ui.id);
        bool hasHandler = false;
        if (root) GuardDispatch([&] { hasHandler = root->OnCmdMsg(ui.id, &query, {}); });
        ui.Enable(hasHandler);
    }
}

void CommandRouter::UpdateMenu(QMenu* menu) {
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        const int id = CommandIdOf(action);
        // Submenus are not changed through their first item, and system commands are never auto-disabled.
        if (id == 0 || action->isSeparator() || action->menu()) continue;
        CmdUI ui(id, CmdUI::Kind::Menu, action);
        Update(ui, id < 0xF000);
        ApplyToAction(ui, action);
    }
}

void CommandRouter::AttachMenu(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { CommandRouter::Instance().UpdateMenu(menu); });
}

void CommandRouter::UpdateBars() {
    // A copy: an update handler may create or destroy a client.
    const std::vector<CommandUIClient*> clients = clients_;
    for (CommandUIClient* client : clients)
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) client->UpdateCommandUI();
}

void CommandRouter::BeforeShortcut() {
    const std::vector<CommandUIClient*> clients = clients_;
    for (CommandUIClient* client : clients)
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) client->UpdateShortcutCommands();
}

void CommandRouter::ScheduleIdleUpdate() {
    if (!QCoreApplication::instance()) return;
    if (!idleTimer_) {
        idleTimer_ = new QTimer(QCoreApplication::instance());
        idleTimer_->setSingleShot(true);
        idleTimer_->setInterval(0);
        QObject::connect(idleTimer_, &QTimer::timeout, idleTimer_, [] { CommandRouter::Instance().UpdateBars(); });
    }
    if (!idleTimer_->isActive()) idleTimer_->start();
}

bool CommandRouter::IdleUpdatePending() const {
    return idleTimer_ && idleTimer_->isActive();
}

void CommandRouter::AddClient(CommandUIClient* client) {
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void CommandRouter::RemoveClient(CommandUIClient* client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

} // namespace fw
