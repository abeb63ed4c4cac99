#include "framework/ui/commands/popup_menu.h"

#include "framework/core/strings.h"
#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMetaObject>

namespace fw {

namespace {

QString CaptionOf(int id) {
    if (ActionRegistry* registry = ActionRegistry::Main())
        if (QAction* action = registry->Find(id); action && !action->text().isEmpty()) return action->text();
    return Str(static_cast<unsigned>(id)).section(u'\n', 1, 1);
}

// Each item is an action of its own: a caption given here must not rename the command in the menus, and
// choosing it must not execute the command before the caller has seen the choice.
void Fill(QMenu& menu, const std::vector<PopupItem>& items) {
    for (const PopupItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.sub.empty()) {
            QMenu* sub = menu.addMenu(item.text);
            Fill(*sub, item.sub);
        } else if (item.id != 0) {
            QAction* action = menu.addAction(item.text.isEmpty() ? CaptionOf(item.id) : item.text);
            SetCommandId(action, item.id);
            if (ActionRegistry* registry = ActionRegistry::Main())
                if (QAction* shared = registry->Find(item.id)) action->setIcon(shared->icon());
        }
    }
}

// All levels are updated before the hook sees the menu, which opens no submenu.
void UpdateTree(QMenu& menu) {
    CommandRouter::Instance().UpdateMenu(&menu);
    for (QAction* action : menu.actions())
        if (QMenu* sub = action->menu()) UpdateTree(*sub);
}

// A chosen id counts only when the menu holds an enabled item with it.
bool IsEnabledItem(const QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (action->isEnabled() && IsEnabledItem(*sub, id)) return true;
        } else if (CommandIdOf(action) == id && action->isEnabled()) {
            return true;
        }
    }
    return false;
}

} // namespace

int TrackPopupMenu(const std::vector<PopupItem>& items, QPoint globalPos, bool returnCmd) {
    QMenu menu;
    Fill(menu, items);
    UpdateTree(menu);

    const std::optional<int> answer =
        AskModalStep<int>(kPopupMenuStep, PopupMenuRequest{&menu, globalPos, returnCmd}, QStringLiteral("popup menu"));
    const int chosen = answer ? *answer : CommandIdOf(menu.exec(globalPos));
    if (chosen <= 0 || !IsEnabledItem(menu, chosen)) return 0;

    if (!returnCmd) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [chosen] { CommandRouter::Instance().Execute(chosen); },
            Qt::QueuedConnection);
    }
    return chosen;
}

} // namespace fw
