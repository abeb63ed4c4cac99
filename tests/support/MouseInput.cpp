/*
 * Sends mouse events straight to a widget; a drag starts with a hover, so the widget sees the
 * pointer arrive before the press.
 */
#include "MouseInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace testsupport {

void Hover(QWidget& widget, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

void DragWithMouse(QWidget& widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    Hover(widget, from);
    QTest::mousePress(&widget, Qt::LeftButton, modifiers, from);
    // Multiplying before dividing makes the last move land exactly on `to`: a drag from x 0 to 10
    // passes 3 and 7, then 10.
    for (int step = 1; step <= 3; ++step)
        QTest::mouseEvent(QTest::MouseMove, &widget, Qt::NoButton, modifiers, from + (to - from) * step / 3);
    QTest::mouseRelease(&widget, Qt::LeftButton, modifiers, to);
    QApplication::processEvents();
}

} // namespace testsupport
