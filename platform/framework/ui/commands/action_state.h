#pragma once
// How command state is carried on a QAction: the command id it runs and its check state (QAction knows
// only checked or not; the indeterminate state 2 is kept beside it for CommandButton and menus).

#include "framework/ui/commands/cmdui.h"

class QAction;

namespace fw {

int CommandIdOf(const QAction* action); // 0 when the action carries no command
void SetCommandId(QAction* action, int id);
int CheckStateOf(const QAction* action); // 0, 1 or 2

// Applies an update's result to a menu item or toolbar button: enabled state, check or radio mark, and
// (for menu updates only) the text.
void ApplyToAction(const CmdUI& ui, QAction* action);

} // namespace fw
