#pragma once
// The page strip's pictures of the label's pages, kept until the page changes: the label view's edits touch
// its current page only, so a drag on one page redraws one thumbnail, not the whole label.

#include <QImage>
#include <QSize>

#include <vector>

class CQVDLabel;
struct RefDevice;

class PageThumbnails {
public:
    // The picture of a page at size, drawn at scale (thumbnail pixels per page pixel) when it is missing,
    // stale or of another size. The label's current page and screen position are as before afterwards.
    const QImage& Thumbnail(CQVDLabel& label, const RefDevice& ref, int page, QSize size, float scale);
    void Invalidate(int page);
    void InvalidateAll();
    // How many pictures were drawn so far.
    int DrawCount() const { return drawCount_; }

private:
    std::vector<QImage> images_; // a null image: to be drawn
    int drawCount_ = 0;
};
