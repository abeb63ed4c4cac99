/*
 * Draws a line object that the widget owns, so values can be tried out without touching a line on
 * the label. Others fill that object through GetLine, and each paint sets its end points anew from
 * the window's present size.
 */
#include "properties/shape/CLinePreview.h"

#include "app/helpers/Units.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CLine.h"

#include <QPainter>

namespace {
constexpr int kLinePreviewInset = 5; // pixels
}

CLinePreview::CLinePreview(QWidget* parent) : QWidget(parent) {
    std::unique_ptr<CLabelObj> made = CObjectFactory::CreateLabelObj(quint16(int(kKindShape) | int(kShapeLine)));
    line_.reset(dynamic_cast<CLine*>(made.release()));
    // GetLine dereferences line_ without a test, so the constructor must never leave it null.
    if (!line_) line_ = std::make_unique<CLine>();
    line_->Create();
    setMinimumHeight(40);
}

CLinePreview::~CLinePreview() = default;

void CLinePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    painter.fillRect(rect(), Qt::white);
    SetMappingDC(*this);
    // At 96 dpi a window 40 pixels high has its middle 20 pixels down, which is 300 twips, so y is
    // -300.
    const int middle = -PixelsToTwipsY(height() / 2); // y grows upward in twips
    line_->SetEndPoints(QPoint(PixelsToTwipsX(kLinePreviewInset), middle),
                        QPoint(PixelsToTwipsX(width() - kLinePreviewInset), middle));
    RefDevice ref;
    ref.dev = this;
    ref.dpiX = logicalDpiX();
    ref.dpiY = logicalDpiY();
    line_->Draw(painter, ref, 0, 0, 1.0f, nullptr);
}
