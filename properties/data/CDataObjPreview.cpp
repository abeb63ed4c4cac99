/*
 * Shows a duplicate of an object in a small window. SetObject stores the duplicate and asks for a
 * repaint, and each painting reads the current text from the window's own constant source, so a
 * change to either shows at the next update. A text is resized to the window, while other objects
 * are laid out once unseen to learn their size and then drawn centred, shrunk if too tall.
 * Distances are in twips with y growing upward, so window heights enter as negative values.
 */
#include "properties/data/CDataObjPreview.h"

#include "app/AppAccessors.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CText.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {
// A layout pass draws the object this far outside the window, so that only its size is learnt.
constexpr int kPreviewLayoutOffsetTw = 50000;
// Leaves a margin around a shrunken object: a box 2000 twips high in a window of 1000 gets the
// scale 0.85 * 1000 / 2000 = 0.425.
constexpr float kPreviewHeightShare = 0.85f;

// An inch has 1440 twips, so 96 dpi gives 15 twips per pixel. The fallback for a dpi of 0 or less
// avoids a division by zero.
double TwipsPerPixel(int dpi) {
    return 1440.0 / double(dpi > 0 ? dpi : 96);
}
} // namespace

CDataObjPreview::CDataObjPreview(QWidget* parent) : QWidget(parent) {
    dataSource_ = CObjectFactory::CreateDataSource(kSourceConstant);
    dataSource_->Create();
    // Qt no longer clears the background with this set, so paintEvent has to fill the whole
    // rectangle on every path, the disabled one included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDataObjPreview::~CDataObjPreview() = default;

void CDataObjPreview::SetObject(const CLabelObj* object, CQVDLabel* label) {
    object_ = object ? CObjectFactory::DuplicateLabelObj(object, label) : nullptr;
    update();
}

void CDataObjPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(rect());
    if (!isEnabled()) {
        painter.fillRect(rect(), palette().color(QPalette::Disabled, QPalette::Button));
        return;
    }
    painter.fillRect(rect(), Qt::white);
    if (!object_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The second cast sends a bar code to PaintScaled even where it also passes as a CText,
    // because stretching would change its proportions.
    if (dynamic_cast<const CText*>(object_.get()) && !dynamic_cast<const CBarCode*>(object_.get()))
        PaintStretched(painter);
    else
        PaintScaled(painter);
}

void CDataObjPreview::PaintStretched(QPainter& painter) {
    const int widthTw = int(std::lround(width() * TwipsPerPixel(logicalDpiX())));
    // Negative because the window's bottom lies below the origin: 200 pixels at 96 dpi become
    // -3000.
    const int heightTw = -int(std::lround(height() * TwipsPerPixel(logicalDpiY())));
    // The text fills the whole window in its own orientation; its stored angle is put back.
    const float angle = object_->GetRotation();
    object_->SetRotation(0.0f, false);
    object_->SetRect(TwRect{0, 0, widthTw, heightTw}, false);
    object_->SetRotation(angle, false);
    RefDevice screen;
    screen.dpiX = logicalDpiX();
    screen.dpiY = logicalDpiY();
    const QString text = dataSource_->GetCurrentData();
    object_->Draw(painter, screen, 0, 0, 1.0f, &text);
}

void CDataObjPreview::PaintScaled(QPainter& painter) {
    RefDevice reference;
    if (const CQuorviID32Doc* document = GetCurrentDocument())
        reference = document->GetReferenceDevice();
    else {
        reference.dpiX = logicalDpiX();
        reference.dpiY = logicalDpiY();
    }
    const QString text = dataSource_->GetCurrentData();
    // The layout pass, far outside the window, gives the object's size for this text.
    painter.save();
    // With an empty clip the layout pass leaves no mark; restore brings the window's clip back for
    // the real drawing.
    painter.setClipRect(QRect(0, 0, 0, 0));
    object_->Draw(painter, reference, kPreviewLayoutOffsetTw, -kPreviewLayoutOffsetTw, 1.0f, &text);
    painter.restore();
    const TwRect box = object_->GetBoundingBox(false).NormalizedYUp();
    const double clientHeightTw = height() * TwipsPerPixel(logicalDpiY());
    float scale = 1.0f;
    // Only the height is tested: a wide object is cut at the window's sides, and a small one is
    // not enlarged.
    if (std::abs(box.Height()) > clientHeightTw && box.Height() != 0)
        scale = float(std::abs(kPreviewHeightShare * clientHeightTw / box.Height()));
    lastScale_ = scale;
    // The box's centre goes to the window's centre; Draw's offset is in twips before the zoom.
    const double centreX = (box.left + box.right) / 2.0;
    const double centreY = (box.top + box.bottom) / 2.0;
    // Dividing by the scale undoes the later zoom: a window 3000 twips wide has its centre at
    // 1500, which at scale 0.5 becomes 3000 before the box's centre is subtracted.
    const double xOff = width() / 2.0 * TwipsPerPixel(logicalDpiX()) / scale - centreX;
    const double yOff = -height() / 2.0 * TwipsPerPixel(logicalDpiY()) / scale - centreY;
    object_->Draw(painter, reference, int(std::lround(xOff)), int(std::lround(yOff)), scale, &text);
}
