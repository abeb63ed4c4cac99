#pragma once
// Synthetic mouse input on an offscreen widget, as the window system sends it.

#include <QPoint>
#include <Qt>

class QWidget;

namespace testsupport {

// A move without buttons. QTest moves the real cursor for such a move, which sends nothing when the
// cursor is already there; this sends the event itself.
void Hover(QWidget& widget, QPoint point);

// Hover, press the left button, moves a third and two thirds of the way and to the end, release; then the
// events posted on the way (trackers go once the event that ended them is done).
void DragWithMouse(QWidget& widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace testsupport
