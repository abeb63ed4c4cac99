#include "view/CDoubleBuffer.h"

#include "app/helpers/Units.h"

#include <QPainter>
#include <algorithm>

namespace {

// A window may be zero-sized (minimised, collapsed splitter); the image keeps at least one pixel so that a
// painter can always open on it.
constexpr int kMinSide = 1;

} // namespace

CDoubleBuffer::~CDoubleBuffer() {
    Release();
}

QImage CDoubleBuffer::MakeImage(int width, int height) {
    QImage image(std::max(width, kMinSide), std::max(height, kMinSide), QImage::Format_RGB32);
    if (image.isNull()) return image;
    // The engine scales by the device's resolution: give the image the program's mapping resolution.
    const int x = dpiX > 0 ? dpiX : 96;
    const int y = dpiY > 0 ? dpiY : 96;
    image.setDotsPerMeterX(RoundToInt(x / 0.0254));
    image.setDotsPerMeterY(RoundToInt(y / 0.0254));
    image.fill(Qt::white);
    return image;
}

bool CDoubleBuffer::Create(int width, int height) {
    if (created_) return false;
    QImage image = MakeImage(width, height);
    if (image.isNull()) return false;
    image_ = std::move(image);
    created_ = true;
    return true;
}

void CDoubleBuffer::Resize(int width, int height) {
    if (!created_) return;
    QImage image = MakeImage(width, height);
    if (!image.isNull()) image_ = std::move(image);
}

void CDoubleBuffer::Release() {
    if (!created_) return;
    image_ = QImage();
    created_ = false;
}

void CDoubleBuffer::Blit(QPainter& target) const {
    if (!created_) return;
    target.save();
    target.resetTransform();
    target.setClipping(false);
    target.drawImage(QPoint(0, 0), image_);
    target.restore();
}
