/*
 * Draws one line of sample text at the window's top-left corner. SetObject replaces the text
 * object, callers may restyle it through GetText, and each painting sets wrapping, justification
 * and position again before drawing.
 */
#include "properties/font/CTextPreview.h"

#include "app/helpers/Units.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/objects/CText.h"

#include <QPainter>

namespace {
constexpr int kTextPreviewMargin = 4; // pixels
}

CTextPreview::CTextPreview(QWidget* parent) : QWidget(parent), text_(std::make_unique<CText>()) {
    setMinimumHeight(60);
}

CTextPreview::~CTextPreview() = default;

void CTextPreview::SetObject(const CText* prototype) {
    text_ = std::make_unique<CText>();
    if (prototype) text_->Create(prototype);
    // A prototype may be turned; the sample is shown level whatever its angle.
    text_->SetRotation(0.0f);
    update();
}

void CTextPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled()) {
        painter.fillRect(rect(), palette().color(QPalette::Button));
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.setClipRect(rect());
    SetMappingDC(*this);
    text_->SetWordWrapDisabled(true);
    text_->SetJustification(CText::kLeft);
    // The text's frame starts a few pixels in from the corner (y grows upward in twips).
    text_->SetPosition(0, 0);
    text_->Layout(&data_);
    const TwRect frame = text_->GetBoundingBox().NormalizedYUp();
    // Moves the frame's corner, not the text's position, to the margin. At 96 dpi the margin is 60
    // twips, so a frame with left -10 and top 20 gives the position 70, -80.
    text_->SetPosition(PixelsToTwipsX(kTextPreviewMargin) - frame.left,
                       -PixelsToTwipsY(kTextPreviewMargin) - frame.top);
    RefDevice ref;
    ref.dev = this;
    ref.dpiX = logicalDpiX();
    ref.dpiY = logicalDpiY();
    text_->Draw(painter, ref, 0, 0, 1.0f, &data_);
}
