/*
 * Repaints a picture's background in the button colour and uses the result as the icon at its full
 * size. This happens once, in the constructor, so a later palette change does not recolour it.
 */
#include "app/controls/CFillButton.h"

#include <QPixmap>

#include <vector>

CFillButton::CFillButton(const QImage& picture, QWidget* parent) : QPushButton(parent) {
    const QImage filled = FillBackground(picture, palette().color(QPalette::Button));
    setIcon(QPixmap::fromImage(filled));
    setIconSize(filled.size());
}

QImage CFillButton::FillBackground(const QImage& picture, const QColor& face) {
    // In this format setPixel takes a colour; in a palette image it would take an index.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return image;
    const QRgb from = image.pixel(0, 0);
    const QRgb to = face.rgba();
    // Needed for the loop to end: with equal colours a filled pixel would still match and be
    // queued again and again.
    if (from == to) return image;
    // Four-way flood fill with an explicit stack (a recursive one would overflow on large pictures).
    std::vector<QPoint> pending{QPoint(0, 0)};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // Neighbours are queued unchecked, so the bounds test must come before the pixel is read.
        if (!image.rect().contains(p) || image.pixel(p) != from) continue;
        image.setPixel(p, to);
        pending.insert(pending.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return image;
}
