#pragma once
// Where the page strip puts each page: a thumbnail of the page scaled to the strip's width less its margins,
// a caption under it, one cell per page from the top. Lengths are screen pixels of the strip's content (the
// scroll position not taken off).

#include <QRect>
#include <QSize>

class PageStripGeometry {
public:
    // Margins beside the thumbnail and above and below it (240 and 120 twips).
    static constexpr int kSideMargin = 16;
    static constexpr int kTopMargin = 8;

    // stripWidth: the strip's client width; page: the page size in twips; captionHeight: the caption font's
    // line height. Widths and heights too small to draw still give cells one pixel high.
    PageStripGeometry(int stripWidth, QSize pageTwips, int captionHeight, int pageCount);

    float Scale() const { return scale_; } // thumbnail pixels per page pixel
    QSize ThumbnailSize() const { return thumbnail_; }
    int CellHeight() const { return cellHeight_; }
    int PageCount() const { return pageCount_; }
    // The cell of page i; the first starts kTopMargin below the top.
    QRect CellRect(int page) const;
    // The thumbnail inside the cell of page i, centred across it.
    QRect ThumbnailRect(int page) const;
    // The caption's baseline box inside the cell: under the thumbnail, kTopMargin above the cell's bottom.
    QRect CaptionRect(int page) const;
    // The frame of the selected page: the cell shrunk by half the margins.
    QRect SelectionFrame(int page) const;
    // The whole content: room for two more cells below the last, as a drop target.
    QSize ContentSize() const;

    // The page whose cell holds the point (the first cell reaching up to 0), -1 when none.
    int HitTestPage(QPoint point) const;
    // Where a dragged page goes: before the hit page when the point is in its upper half, after it when in
    // the lower; above every cell 0, below them all the page count.
    int InsertionIndex(QPoint point) const;

private:
    int width_;
    int pageCount_;
    float scale_;
    QSize thumbnail_;
    int captionHeight_;
    int cellHeight_;
};
