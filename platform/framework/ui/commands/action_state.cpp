#include "framework/ui/commands/action_state.h"

#include <QAction>
#include <QActionGroup>
#include <QWidget>

namespace fw {

namespace {

constexpr const char* kCommandIdProperty = "fwCommandId";
constexpr const char* kCheckStateProperty = "fwCheckState";

// Qt draws a radio mark only for members of an exclusive group; each radio item gets a group of its own
// so that the program's update handlers, not the group, decide which item is on.
void ShowAsRadio(QAction* action, bool radio) {
    QActionGroup* group = action->actionGroup();
    if (radio && !group) {
        group = new QActionGroup(action);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        group->addAction(action);
    } else if (!radio && group && group->parent() == action) {
        group->removeAction(action);
        delete group;
    }
}

} // namespace

int CommandIdOf(const QAction* action) {
    return action ? action->property(kCommandIdProperty).toInt() : 0;
}

void SetCommandId(QAction* action, int id) {
    action->setProperty(kCommandIdProperty, id);
}

int CheckStateOf(const QAction* action) {
    if (!action || !action->isChecked()) return 0;
    return action->property(kCheckStateProperty).toInt() == 2 ? 2 : 1;
}

void ApplyToAction(const CmdUI& ui, QAction* action) {
    if (!action) return;
    if (ui.enableChanged()) action->setEnabled(ui.enabled());
    if (const auto check = ui.check()) {
        const int before = CheckStateOf(action);
        ShowAsRadio(action, ui.radio());
        action->setCheckable(true);
        action->setProperty(kCheckStateProperty, *check);
        action->setChecked(*check != 0);
        // Between checked and indeterminate QAction sees no change; the buttons must still repaint.
        if (before != *check)
            for (QObject* object : action->associatedObjects())
                if (auto* widget = qobject_cast<QWidget*>(object)) widget->update();
    }
    if (const auto text = ui.text(); text && ui.kind == CmdUI::Kind::Menu && action->text() != *text)
        action->setText(*text);
}

} // namespace fw
