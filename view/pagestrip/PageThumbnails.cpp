/*
 * Draws a page by making it the label's current page for a moment, and keeps the picture under its
 * page index. A kept picture is returned while its size and markup match; other changes to a page
 * go unnoticed until an invalidate call drops it. Pictures do not follow pages that move, so a
 * move needs InvalidateAll.
 */
#include "view/pagestrip/PageThumbnails.h"

#include "inkmark/Inkmark.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/zoom/ViewZoom.h"

#include <QPainter>

const QImage& PageThumbnails::Thumbnail(CQVDLabel& label, const RefDevice& ref, int page, QSize size, float scale,
                                        const ThumbnailMarkup* markup) {
    if (pictures_.size() != size_t(label.GetNumPages())) pictures_.resize(size_t(label.GetNumPages()));
    Picture& picture = pictures_.at(size_t(page));
    // The switch comes before the check of the kept picture because the markup is read from the
    // current page; both returns put the page back.
    const int keptPage = label.SetCurPage(page);
    const QByteArray pageMarkup = markup ? label.GetMarkupData() : QByteArray();
    if (!picture.image.isNull() && picture.image.size() == size && picture.withMarkup == (markup != nullptr) &&
        picture.markup == pageMarkup) {
        label.SetCurPage(keptPage);
        return picture.image;
    }
    picture.image = QImage(size, QImage::Format_RGB32);
    picture.image.fill(Qt::white);
    picture.withMarkup = markup != nullptr;
    picture.markup = pageMarkup;
    const QPoint keptPosition = label.GetScreenPos();
    label.SetScreenPos(QPoint(0, 0));
    {
        // The inner block ends the painter before the image is handed out.
        QPainter painter(&picture.image);
        painter.setRenderHint(QPainter::Antialiasing);
        const TwRect clip{0, 0, size.width(), size.height()};
        label.Draw(painter, ref, scale, &clip);
        if (markup && markup->layer && !pageMarkup.isEmpty() && Inkmark::SetFileData(markup->layer, pageMarkup)) {
            Inkmark::SetWorldTransform(
                markup->layer, ViewZoom::MarkupTransform(QPoint(0, 0), label.GetPageSize(), scale, markup->rotation));
            Inkmark::Draw(markup->layer, painter);
        }
    }
    label.SetScreenPos(keptPosition);
    label.SetCurPage(keptPage);
    ++drawCount_;
    // The reference holds until pictures_ is resized or cleared.
    return picture.image;
}

void PageThumbnails::Invalidate(int page) {
    if (page >= 0 && size_t(page) < pictures_.size()) pictures_[size_t(page)].image = QImage();
}

void PageThumbnails::InvalidateAll() {
    pictures_.clear();
}
