#pragma once
// The key-state flags that travel with a mouse press or release (the MK_ values of the window messages), so
// handlers written against "flags & MK_SHIFT" read the same on Qt.

#include <Qt>

namespace fw {

enum MouseKeyFlags : unsigned {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Flags of held modifiers and buttons.
unsigned MouseKeyFlagsFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// Shift and Control as the keyboard holds them now (the flags a Space release ends a drag with).
unsigned HeldKeyFlags();

} // namespace fw
