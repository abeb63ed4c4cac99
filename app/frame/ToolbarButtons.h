#pragma once
// The buttons and controls of the main window's toolbars by command id, and the buttons a user hid
// through Customize, kept in the profile ("CommandBars", "Hidden<bar id>": the hidden ids, comma-separated).

#include <QList>

#include <utility>
#include <vector>

class QAction;
class QToolBar;

namespace fw {
class Profile;
}

// The bar's entries by command id (separators left out), in the bar's order; commands: the bar's command ids
// (its bound controls are found among them).
std::vector<std::pair<int, QAction*>> ToolbarEntries(QToolBar& bar, const std::vector<int>& commands);
QList<int> LoadHiddenButtons(fw::Profile& profile, int barId);
void SaveHiddenButtons(fw::Profile& profile, int barId, const QList<int>& hidden);
// Shows every entry of the bar except the hidden ones.
void ApplyHiddenButtons(QToolBar& bar, const std::vector<int>& commands, const QList<int>& hidden);
