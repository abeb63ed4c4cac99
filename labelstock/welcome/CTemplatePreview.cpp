/*
 * Paints the label it was lent, at the zoom and position that FitPage works out for the widget's
 * size. It does not own the label, and puts back the screen position it changes for drawing.
 */
#include "labelstock/welcome/CTemplatePreview.h"

#include "labelstock/preview/CLabelPreview.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"

#include <QPainter>

CTemplatePreview::CTemplatePreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 240);
}

void CTemplatePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!label_) return;
    // Falls back to 96 when the widget reports no usable resolution.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    float zoom = 0;
    QPoint position;
    if (!CLabelPreview::FitPage(label_->GetPageSize(), size(), dpi, zoom, position)) return;
    const QPoint former = label_->GetScreenPos();
    label_->SetScreenPos(position);
    painter.setClipRect(rect());
    RefDevice screen;
    screen.dpiX = screen.dpiY = dpi;
    label_->Draw(painter, screen, zoom);
    label_->SetScreenPos(former);
}
