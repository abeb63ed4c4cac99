#pragma once
// The button images of the main window's toolbars, drawn by the program itself: one small pictogram per
// command of a bar, side by side in a strip as ActionRegistry::SetIconsFromStrip cuts it.

#include "framework/ui/resources.h"

#include <QPixmap>

// One image of bar.button's size per command (separators take no room), on a transparent background;
// a command without a pictogram of its own gets a neutral image.
QPixmap PaintToolbarStrip(const fw::ToolbarSpec& bar);
