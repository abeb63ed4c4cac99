#include "app/frame/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A white label with a bar code on a blue tile, drawn in a 256-unit square so every size is sharp.
QPixmap DrawProgramIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);

    QPainterPath label;
    label.addRoundedRect(QRectF(40, 56, 176, 144), 18, 18);
    QPainterPath hole;
    hole.addEllipse(QPointF(188, 84), 10, 10);
    painter.setBrush(Qt::white);
    painter.drawPath(label.subtracted(hole));

    // Bars of a few widths, as a real symbol has; at the smallest sizes they merge into a grey block.
    static const int widths[] = {12, 6, 6, 18, 6, 12, 6, 6, 12, 18, 6, 12, 6};
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    qreal x = 62;
    bool bar = true;
    for (int width : widths) {
        if (bar) painter.drawRect(QRectF(x, 104, width, 72));
        x += width;
        bar = !bar;
    }
    painter.setBrush(QColor(0xf0, 0x8c, 0x1e));
    painter.drawRect(QRectF(62, 76, 96, 14));
    return pixmap;
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(DrawProgramIcon(size));
    return icon;
}
