/*
 * Fills itself with one stored colour; a colour set while hidden is just stored and appears when
 * the box is shown.
 */
#include "app/controls/CColorBox.h"

#include <QPaintEvent>
#include <QPainter>

CColorBox::CColorBox(QWidget* parent) : QWidget(parent) {
    setMinimumSize(16, 16);
}

void CColorBox::SetColor(fw::ColorRef color) {
    color_ = color;
    if (isVisible()) repaint();
}

void CColorBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), fw::ToQColor(color_));
}
