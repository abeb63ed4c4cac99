#pragma once
// The seven visual themes of the main window, as palettes of the Fusion style. Indexes 5 and 6 are the
// Office 2007 look (index 5 is reachable only through the preferences file).

#include <QPalette>

inline constexpr int kThemeCount = 7;

// The theme's palette; an index outside 0..6 gives the style's standard palette.
QPalette ThemePalette(int index);
// The theme command of a menu (39049 Office 2000 ... 39111 Office 2007) and back; -1 / 0 when none.
int ThemeOfCommand(int commandId);
int CommandOfTheme(int index);
