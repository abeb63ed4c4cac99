/*
 * Turns the strip width, page size, caption height and page count into one cell height and derives
 * the rectangles from it by multiplication. Cells follow each other without gaps, so drawing and
 * hit testing agree as long as both use an object built from the same values.
 */
#include "view/pagestrip/PageStripGeometry.h"

#include "app/helpers/Units.h"

#include <algorithm>
#include <cmath>

PageStripGeometry::PageStripGeometry(int stripWidth, QSize pageTwips, int captionHeight, int pageCount)
    : width_(std::max(stripWidth, 1)), pageCount_(std::max(pageCount, 0)), captionHeight_(std::max(captionHeight, 0)) {
    const int available = std::max(width_ - 2 * kSideMargin, 1);
    const int widthTwips = std::max(pageTwips.width(), 1);
    const int heightTwips = std::max(pageTwips.height(), 1);
    // The label draws lengths at the screen's pixels per twip, times the zoom it is given.
    scale_ = float(available) / float(std::max(TwipsToPixelsX(widthTwips), 1));
    // In a strip 120 wide, a page of 5760 by 2880 twips gives 88 by 44 pixels; with a caption of
    // 14 a cell is 44 + 16 + 14 = 74 high.
    thumbnail_ = QSize(available, std::max(int(std::lround(double(available) * heightTwips / widthTwips)), 1));
    cellHeight_ = thumbnail_.height() + 2 * kTopMargin + captionHeight_;
}

QRect PageStripGeometry::CellRect(int page) const {
    return QRect(0, kTopMargin + cellHeight_ * page, width_, cellHeight_);
}

QRect PageStripGeometry::ThumbnailRect(int page) const {
    const QRect cell = CellRect(page);
    return QRect(cell.left() + cell.width() / 2 - thumbnail_.width() / 2, cell.top() + kTopMargin, thumbnail_.width(),
                 thumbnail_.height());
}

QRect PageStripGeometry::CaptionRect(int page) const {
    const QRect cell = CellRect(page);
    // QRect::bottom() is the last row inside the cell, hence the + 1. With 74 pixel cells the
    // first caption starts at 60, right under the thumbnail.
    return QRect(cell.left(), cell.bottom() + 1 - kTopMargin - captionHeight_, cell.width(), captionHeight_);
}

QRect PageStripGeometry::SelectionFrame(int page) const {
    return CellRect(page).adjusted(kSideMargin / 2, kTopMargin / 2, -kSideMargin / 2, -kTopMargin / 2);
}

QSize PageStripGeometry::ContentSize() const {
    return QSize(width_, (pageCount_ + 2) * cellHeight_ + kTopMargin);
}

int PageStripGeometry::HitTestPage(QPoint point) const {
    for (int page = 0; page < pageCount_; ++page) {
        QRect cell = CellRect(page);
        if (page == 0) cell.setTop(0);
        if (cell.contains(point)) return page;
    }
    return -1;
}

int PageStripGeometry::InsertionIndex(QPoint point) const {
    const int page = HitTestPage(point);
    if (page < 0) return point.y() <= kTopMargin ? 0 : pageCount_;
    const QRect cell = CellRect(page);
    // With cells 74 high, page 1 spans 82 to 155 and its middle is 119: y 118 inserts at 1, y 119
    // at 2.
    return point.y() < cell.top() + cell.height() / 2 ? page : page + 1;
}
