#pragma once
// The Window menu's list of the open label windows: "&1 title", "&2 title", ... below the window commands,
// the active one checked; choosing one activates it. The list is made anew each time the menu opens.

class QMenu;

namespace fw {
class MainFrame;
}

void AttachWindowList(QMenu& menu, fw::MainFrame& frame);
