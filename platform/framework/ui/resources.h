#pragma once
// The code tables that stand for menu, toolbar and accelerator resources. The program writes its tables
// with these types (resources/); ActionRegistry turns them into menus, toolbars and shortcuts.

#include <QKeySequence>
#include <QSize>
#include <QString>
#include <vector>

namespace fw {

// A menu item, a separator or a popup. A menu bar is a MenuSpec whose sub items are its popups.
struct MenuSpec {
    int id = 0;
    QString text; // "&Undo\tCtrl+Z": a "\t" starts the shortcut column
    std::vector<MenuSpec> sub;
    bool separator = false;
};

MenuSpec MenuItem(int id, QString text = {}); // empty text: the caption the command already has
MenuSpec MenuSeparator();
MenuSpec MenuPopup(QString text, std::vector<MenuSpec> items);

// A toolbar: its resource id, the string id of its title, the image strip and the image size; one
// command id per button, 0 for a separator.
struct ToolbarSpec {
    int barId = 0;
    unsigned titleId = 0;
    unsigned bitmapId = 0;
    QSize button;
    std::vector<int> ids;
};

// One accelerator; a command may have several (Undo: Ctrl+Z and Alt+Backspace).
struct AccelSpec {
    int id = 0;
    QKeySequence key;
};

} // namespace fw
