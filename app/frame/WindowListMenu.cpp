/*
 * Rebuilds the window entries of a menu whenever it is about to show. AttachWindowList ties the
 * refill to the menu's signal; each refill removes the entries tagged by the previous one, then
 * appends a tagged separator and the entries for the windows that are not hidden. The tag alone
 * tells these entries from the menu's other commands.
 */
#include "app/frame/WindowListMenu.h"

#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/main_frame.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

constexpr char kWindowListProperty[] = "quorviWindowListEntry";
// As many windows as the menu lists; the others stay reachable through the window area.
constexpr int kMaxListedWindows = 9;

void RefillWindowList(QMenu& menu, fw::MainFrame& frame) {
    for (QAction* action : menu.actions())
        if (action->property(kWindowListProperty).toBool()) {
            menu.removeAction(action);
            // removeAction only detaches the action; the object itself is deleted later, from the
            // event loop.
            action->deleteLater();
        }
    QList<fw::ChildFrame*> windows;
    for (fw::ChildFrame* child : frame.ChildFrames())
        if (!child->isHidden()) windows.append(child);
    if (windows.isEmpty()) return;
    QAction* separator = menu.addSeparator();
    separator->setProperty(kWindowListProperty, true);
    const fw::ChildFrame* active = frame.MDIGetActive();
    for (int i = 0; i < windows.size() && i < kMaxListedWindows; ++i) {
        fw::ChildFrame* child = windows[i];
        QString title = child->windowTitle();
        // A single ampersand would mark a mnemonic; doubled, it is drawn as one: "A&B" becomes
        // "A&&B".
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* entry = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        entry->setProperty(kWindowListProperty, true);
        entry->setCheckable(true);
        entry->setChecked(child == active);
        // Becomes null if the window is destroyed before the entry is chosen; the handler then
        // does nothing.
        QPointer<fw::ChildFrame> target(child);
        QObject::connect(entry, &QAction::triggered, &frame, [&frame, target] {
            if (target) frame.MDIActivate(target);
        });
    }
}

} // namespace

void AttachWindowList(QMenu& menu, fw::MainFrame& frame) {
    QObject::connect(&menu, &QMenu::aboutToShow, &frame, [&menu, &frame] { RefillWindowList(menu, frame); });
}
