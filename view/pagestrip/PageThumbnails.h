#pragma once
// The page strip's pictures of the label's pages, kept until the page changes: the label view's edits touch
// its current page only, so a drag on one page redraws one thumbnail, not the whole label.

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <vector>

class CQVDLabel;
class QWidget;
struct RefDevice;

// The pen layer that draws a page's markup over its picture, and the label's rotation for its transform.
struct ThumbnailMarkup {
    QWidget* layer = nullptr;
    float rotation = 0.0f;
};

class PageThumbnails {
public:
    // The picture of a page at size, drawn at scale (thumbnail pixels per page pixel) when it is missing,
    // stale, of another size or its markup changed; with markup given, the page's markup is drawn over it.
    // The label's current page and screen position are as before afterwards.
    const QImage& Thumbnail(CQVDLabel& label, const RefDevice& ref, int page, QSize size, float scale,
                            const ThumbnailMarkup* markup = nullptr);
    void Invalidate(int page);
    void InvalidateAll();
    // How many pictures were drawn so far.
    int DrawCount() const { return drawCount_; }

private:
    struct Picture {
        QImage image; // null: to be drawn
        bool withMarkup = false;
        QByteArray markup; // the markup drawn over it
    };
    std::vector<Picture> pictures_;
    int drawCount_ = 0;
};
