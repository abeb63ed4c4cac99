/*
 * Maps the entries of a toolbar to command ids and uses that map to hide the buttons a user turned
 * off. The stored list goes from LoadHiddenButtons to ApplyHiddenButtons, which walks
 * ToolbarEntries and sets each entry's visibility; SaveHiddenButtons writes the list back. Nothing
 * is cached here, so the caller holds the list and applies it again after a change.
 */
#include "app/frame/ToolbarButtons.h"

#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/profile.h"

#include <QAction>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>

namespace {

// The command of a bar entry: the button's own action, or one of the commands with a bound control.
int ToolbarEntryCommand(QToolBar& bar, QAction* entry, const std::vector<int>& commands) {
    QWidget* widget = bar.widgetForAction(entry);
    // A default action with id 0 does not end the search: the bound controls and the entry itself
    // are still tried.
    if (auto* button = qobject_cast<QToolButton*>(widget); button && button->defaultAction())
        if (const int id = fw::CommandIdOf(button->defaultAction())) return id;
    if (fw::ActionRegistry* registry = fw::ActionRegistry::Main())
        for (int id : commands)
            if (id != 0 && widget && registry->BoundControl(id) == widget) return id;
    // An id of 0 here makes ToolbarEntries leave the entry out.
    return fw::CommandIdOf(entry);
}

QString HiddenEntryName(int barId) {
    return QStringLiteral("Hidden%1").arg(barId);
}

} // namespace

std::vector<std::pair<int, QAction*>> ToolbarEntries(QToolBar& bar, const std::vector<int>& commands) {
    std::vector<std::pair<int, QAction*>> entries;
    for (QAction* entry : bar.actions()) {
        if (entry->isSeparator()) continue;
        if (const int id = ToolbarEntryCommand(bar, entry, commands)) entries.emplace_back(id, entry);
    }
    return entries;
}

QList<int> LoadHiddenButtons(fw::Profile& profile, int barId) {
    QList<int> hidden;
    const QStringList ids =
        profile.GetString(u"CommandBars", HiddenEntryName(barId)).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& text : ids) {
        bool ok = false;
        const int id = text.trimmed().toInt(&ok);
        // Text that is no number and ids below 1 are dropped: "12, x,0,7" gives 12 and 7.
        if (ok && id > 0) hidden.append(id);
    }
    return hidden;
}

void SaveHiddenButtons(fw::Profile& profile, int barId, const QList<int>& hidden) {
    QStringList ids;
    for (int id : hidden)
        ids << QString::number(id);
    profile.WriteString(u"CommandBars", HiddenEntryName(barId), ids.join(QLatin1Char(',')));
}

void ApplyHiddenButtons(QToolBar& bar, const std::vector<int>& commands, const QList<int>& hidden) {
    // Sets both states, so an entry hidden earlier shows again once its id has left the list.
    for (const auto& [id, entry] : ToolbarEntries(bar, commands))
        entry->setVisible(!hidden.contains(id));
}
