#pragma once
// One QAction per command id: its menu text, status prompt and tooltip (the string of the same id,
// "prompt\ntooltip"), its accelerators and its toolbar image. Triggering it executes the command through
// the router. The registry also builds menu bars and toolbars from the code tables and keeps toolbar
// buttons, accelerators and bound value controls up to date on idle.

#include "framework/ui/commands/router.h"
#include "framework/ui/resources.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace fw {

class ActionRegistry : public QObject, public CommandUIClient {
    Q_OBJECT
public:
    explicit ActionRegistry(QObject* parent = nullptr);
    ~ActionRegistry() override;

    // The registry of the main window (the first one made that is still alive), or null.
    static ActionRegistry* Main();

    QAction* Action(int id); // made on first use
    QAction* Find(int id) const;
    // The menu caption; the text after "\t" is the shortcut column.
    void SetMenuText(int id, const QString& text);

    // Shortcuts per command in table order; the actions are added to window so that the keys work
    // wherever the focus is inside it (a focused text field keeps its own editing keys).
    void SetAccelerators(const std::vector<AccelSpec>& table, QWidget* window);

    // A control on a toolbar that stands for the command (combo, colour popup). Its update handler reaches
    // it through CmdUI::control(); BuildToolBar places it instead of a button.
    void BindControl(int id, QWidget* control);
    QWidget* BoundControl(int id) const;

    QMenuBar* BuildMenuBar(const MenuSpec& menu, QWidget* parent = nullptr);
    QMenu* BuildMenu(const MenuSpec& popup, QWidget* parent = nullptr);
    // objectName "Bar<barId>", title Str(titleId); images from ":/bitmaps/<bitmapId>.png" when present.
    QToolBar* BuildToolBar(const ToolbarSpec& table, QWidget* parent = nullptr);
    // Cuts a strip into button images, one per command of the bar in order; light grey is transparent.
    void SetIconsFromStrip(const ToolbarSpec& table, const QPixmap& strip);

    void UpdateCommandUI() override;
    void UpdateShortcutCommands() override;

private:
    void UpdateAction(int id, QAction* action);

    std::map<int, QPointer<QAction>> actions_;
    std::map<int, QPointer<QWidget>> controls_;
};

} // namespace fw
