/*
 * Draws a flat button face with a small cross and passes a click on to the parent frame, which
 * activates its view. It keeps no state of its own.
 */
#include "view/rulers/CRulerCornerView.h"

#include "framework/ui/docview/child_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CRulerCornerView::CRulerCornerView(fw::Document* document, QWidget* parent) : fw::View(document, parent) {
    // Keeps a click on the box from taking the keyboard focus itself.
    setFocusPolicy(Qt::NoFocus);
}

void CRulerCornerView::OnUpdate(fw::View*, int hint, fw::UpdateHint) {
    // Updates with another hint do not affect the box, so they cause no repaint.
    if (hint == 0) update();
}

void CRulerCornerView::OnDraw(QPainter& painter) {
    // An inactive button face with the ruler-crossing mark in its middle.
    QStyleOptionButton option;
    option.initFrom(this);
    option.state = QStyle::State_None;
    option.rect = rect();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    const QPoint c = rect().center();
    painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    // Each stroke runs 3 pixels to both sides of the centre.
    painter.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
    painter.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
}

void CRulerCornerView::mouseReleaseEvent(QMouseEvent* event) {
    update();
    fw::View::mouseReleaseEvent(event);
    if (fw::ChildFrame* frame = GetParentFrame()) frame->ActivateView();
}
