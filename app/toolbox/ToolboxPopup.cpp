/*
 * Builds a menu from string ids, gets a choice either from the modal step hook or from the user,
 * and checks it against the items before returning it.
 */
#include "app/toolbox/ToolboxPopup.h"

#include "framework/core/strings.h"
#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/popup_menu.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <QAction>
#include <QMenu>

#include <optional>

int TrackToolboxPopup(const std::vector<ToolboxPopupItem>& items, QPoint global) {
    QMenu menu;
    for (const ToolboxPopupItem& item : items) {
        QAction* action = menu.addAction(fw::Str(unsigned(item.id)));
        fw::SetCommandId(action, item.id);
        action->setEnabled(item.enabled);
    }
    const std::optional<int> answer = fw::AskModalStep<int>(
        fw::kPopupMenuStep, fw::PopupMenuRequest{&menu, global, true}, QStringLiteral("popup menu"));
    // The menu opens only when the hook gave no answer.
    const int chosen = answer ? *answer : fw::CommandIdOf(menu.exec(global));
    // A hook's answer may name a disabled item or one that isn't listed; both return 0, as if
    // nothing had been chosen.
    for (const ToolboxPopupItem& item : items)
        if (item.id == chosen && item.enabled) return chosen;
    return 0;
}
