#pragma once
// Runs commands and their update handlers through the chain of command targets that starts at the root
// (the main frame). A command runs only when its update handler leaves it enabled, and never while input
// is blocked (a drag or a modal step is in progress). Update passes run before a menu opens and, for
// toolbars, value controls and status panes, on idle after input, focus and activation events.

#include "framework/ui/commands/cmdui.h"

#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <vector>

class QMenu;

namespace fw {

class CommandTarget;

// Something that shows command state outside menus: toolbars, bound controls, status panes.
class CommandUIClient {
public:
    virtual ~CommandUIClient();
    // The idle pass.
    virtual void UpdateCommandUI() = 0;
    // Just before a key press is matched against the accelerators: refresh what a key may trigger.
    virtual void UpdateShortcutCommands() {}
};

class CommandRouter {
public:
    static CommandRouter& Instance();

    void SetRoot(CommandTarget* root);
    CommandTarget* Root() const { return root_; }

    // Probe update, then the command handler. False when refused (blocked, disabled) or unhandled.
    // An exception from a handler goes to the unhandled-exception handler and never escapes.
    bool Execute(int id, const QVariant& param = {});
    // A control notification (CBN_DROPDOWN and the like): routed like a command, without the probe.
    bool Notify(int id, int code);
    // The probe alone: would Execute run id now (input blocking aside)?
    bool IsEnabled(int id);

    // Runs the update handlers of ui.id. With disableIfNoHandler, a command that no update handler
    // enabled or disabled is enabled exactly when some target has a command handler for it.
    void Update(CmdUI& ui, bool disableIfNoHandler);
    void UpdateMenu(QMenu* menu);
    // Connects menu's aboutToShow to UpdateMenu.
    void AttachMenu(QMenu* menu);
    void UpdateBars();
    // Coalesced: one idle pass runs once the event queue is empty, however often this is called.
    void ScheduleIdleUpdate();
    bool IdleUpdatePending() const;

    // Input blocking: a counter (BlockInput/UnblockInput, ScopedInputBlock) and an optional predicate.
    bool InputBlocked() const;
    void BlockInput() { ++blockCount_; }
    void UnblockInput();
    void SetInputBlockedPredicate(std::function<bool()> predicate);

    void AddClient(CommandUIClient* client);
    void RemoveClient(CommandUIClient* client);

    // Called when a command target dies, so that the router never keeps a dangling root.
    static void ForgetTarget(CommandTarget* target);

private:
    CommandRouter();
    void InstallIdleTrigger();
    friend class IdleEventFilter;
    void BeforeShortcut();

    CommandTarget* root_ = nullptr;
    int blockCount_ = 0;
    std::function<bool()> blockedPredicate_;
    std::vector<CommandUIClient*> clients_;
    QPointer<QTimer> idleTimer_;
    QPointer<QObject> eventFilter_;
};

// Blocks command execution for its lifetime (drag trackers, modal loops).
class ScopedInputBlock {
public:
    ScopedInputBlock() { CommandRouter::Instance().BlockInput(); }
    ~ScopedInputBlock() { CommandRouter::Instance().UnblockInput(); }
    ScopedInputBlock(const ScopedInputBlock&) = delete;
    ScopedInputBlock& operator=(const ScopedInputBlock&) = delete;
};

} // namespace fw
