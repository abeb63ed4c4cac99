#pragma once
// The tables of the main frame's two menu bars (menu 128 without a document, menu 129 while a label window
// is open), its accelerators and its four toolbars.

#include "framework/ui/resources.h"

#include <vector>

inline constexpr int kStandardBar = 128;
inline constexpr int kAlignmentBar = 182;
inline constexpr int kFormattingBar = 328;
inline constexpr int kMarkupBar = 275;

fw::MenuSpec MainMenuWithoutDocument();
// Holds only the commands that something in the program handles.
fw::MenuSpec MainMenuWithDocument();
// The keys of the main window; the label view reads the keys it handles itself (function keys, Space).
std::vector<fw::AccelSpec> MainAccelerators();
std::vector<fw::ToolbarSpec> MainToolbars();
