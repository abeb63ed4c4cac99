#include "view/pagestrip/PageThumbnails.h"

#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"

#include <QPainter>

const QImage& PageThumbnails::Thumbnail(CQVDLabel& label, const RefDevice& ref, int page, QSize size, float scale) {
    if (images_.size() != size_t(label.GetNumPages())) images_.resize(size_t(label.GetNumPages()));
    QImage& image = images_.at(size_t(page));
    if (!image.isNull() && image.size() == size) return image;
    image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int keptPage = label.SetCurPage(page);
    const QPoint keptPosition = label.GetScreenPos();
    label.SetScreenPos(QPoint(0, 0));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const TwRect clip{0, 0, size.width(), size.height()};
        label.Draw(painter, ref, scale, &clip);
    }
    label.SetScreenPos(keptPosition);
    label.SetCurPage(keptPage);
    ++drawCount_;
    return image;
}

void PageThumbnails::Invalidate(int page) {
    if (page >= 0 && size_t(page) < images_.size()) images_[size_t(page)] = QImage();
}

void PageThumbnails::InvalidateAll() {
    images_.clear();
}
