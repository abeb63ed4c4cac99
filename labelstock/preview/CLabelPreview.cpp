/*
 * Keeps a copy of a layout in the widget and in its private label, and at each paint fits the page
 * to the current widget size and lets the label draw itself. The fitting works in twips, 1440 to
 * the inch, with pixels converted through the screen's dpi.
 */
#include "labelstock/preview/CLabelPreview.h"

#include "labelstock/files/CAnnotationLayout.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

CLabelPreview::CLabelPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 150);
}

CLabelPreview::~CLabelPreview() = default;

void CLabelPreview::SetLayout(const CLabelLayout& layout) {
    layout_ = layout;
    label_.ResetContents(true);
    label_.GetLayout() = layout;
    if (const auto* annotated = dynamic_cast<const CAnnotationLayout*>(&layout)) annotated->CopyToLabel(label_);
}

bool CLabelPreview::FitPage(QSize page, QSize clientPixels, int dpi, float& zoom, QPoint& screenPos) {
    if (page.width() <= 0 || page.height() <= 0 || clientPixels.isEmpty() || dpi <= 0) return false;
    // At 96 dpi a pixel is 15 twips, so 408 by 600 pixels are 6120 by 9000. A page of 12240 by
    // 15840 then gets zoom 0.5 and is drawn 7920 high; half the spare height, 540, divided by the
    // zoom gives the position (0, -1080).
    const double clientW = clientPixels.width() * 1440.0 / dpi;
    const double clientH = clientPixels.height() * 1440.0 / dpi;
    const double scale = std::min(clientW / page.width(), clientH / page.height());
    if (!(scale > 0)) return false;
    const double drawnW = std::round(page.width() * scale), drawnH = std::round(page.height() * scale);
    zoom = float(scale);
    screenPos =
        QPoint(int(std::lround(((clientW - drawnW) / 2) / scale)), int(std::lround(-((clientH - drawnH) / 2) / scale)));
    return true;
}

void CLabelPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    float zoom = 0;
    QPoint position;
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    if (!FitPage(layout_.GetPageSize(), size(), dpi, zoom, position)) return;
    painter.setClipRect(rect());
    label_.SetScreenPos(position);
    // The copy takes the screen's dpi when no reference device is set, without storing it in the
    // member.
    RefDevice reference = reference_;
    if (!reference.dev) reference.dpiX = reference.dpiY = dpi;
    label_.Draw(painter, reference, zoom);
}
