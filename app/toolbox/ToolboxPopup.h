#pragma once
// The toolbox's small context menus (a custom object's Rename and Delete, the data-source tree's connection
// commands, the create popup of a data-source drop): items whose ids are their string ids, shown as a modal
// step that tests and scripted runs answer like any other popup menu.

#include <QPoint>

#include <vector>

struct ToolboxPopupItem {
    int id = 0; // also the string id of its caption
    bool enabled = true;
};

// Shows the items at the global point; the chosen item's id, or 0 when the menu was dismissed or the answer
// names no enabled item.
int TrackToolboxPopup(const std::vector<ToolboxPopupItem>& items, QPoint global);
