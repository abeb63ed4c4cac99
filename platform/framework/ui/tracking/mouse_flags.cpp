/*
 * Translates Qt modifiers and buttons into MK_ bits, either from given values or from the
 * keyboard's present state.
 */
#include "framework/ui/tracking/mouse_flags.h"

#include <QGuiApplication>

namespace fw {

unsigned MouseKeyFlagsFrom(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    return flags;
}

unsigned HeldKeyFlags() {
    // queryKeyboardModifiers asks the system itself, so the answer does not wait for the next
    // input event.
    return MouseKeyFlagsFrom(QGuiApplication::queryKeyboardModifiers());
}

} // namespace fw
