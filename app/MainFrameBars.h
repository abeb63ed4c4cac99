#pragma once
// The tables of the main frame's menu bar (menu 128) and its four toolbars.

#include "framework/ui/resources.h"

#include <vector>

inline constexpr int kStandardBar = 128;
inline constexpr int kAlignmentBar = 182;
inline constexpr int kFormattingBar = 328;
inline constexpr int kMarkupBar = 275;

fw::MenuSpec MainMenuWithoutDocument();
std::vector<fw::ToolbarSpec> MainToolbars();
