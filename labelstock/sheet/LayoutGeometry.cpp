/*
 * Spaces a grid of labels over a page and tests whether a layout is usable. Products of count and
 * size are taken in 64 bits, so large counts cannot overflow.
 */
#include "labelstock/sheet/LayoutGeometry.h"

#include "qvd32/label/CLabelLayout.h"

namespace labelstock {

bool AutoSeparate(CLabelLayout& layout) {
    const qint64 w = layout.GetLabelSize().width(), h = layout.GetLabelSize().height();
    const qint64 nx = layout.GetNumAcrossDown().width(), ny = layout.GetNumAcrossDown().height();
    const qint64 pageW = layout.GetPageSize().width(), pageH = layout.GetPageSize().height();
    const qint64 mx = layout.GetMargins().width(), my = layout.GetMargins().height();
    if (nx * w > pageW || ny * h > pageH) return false;
    // A single column or row has no gaps, so 1 stands in to avoid dividing by zero.
    const qint64 dx = nx - 1 != 0 ? nx - 1 : 1;
    const qint64 dy = ny - 1 != 0 ? ny - 1 : 1;
    // Page 12240, margins 360, three labels of 3600: 720 is left over, shared by two gaps, so the
    // repeat is 3600 + 360 = 3960.
    layout.SetRepeatSize(int(w + (pageW - 2 * mx - nx * w) / dx), int(h + (pageH - 2 * my - ny * h) / dy));
    return true;
}

// The first failing test decides the id, so one problem is reported at a time.
unsigned LayoutProblem(const CLabelLayout& layout) {
    const QSize page = layout.GetPageSize(), label = layout.GetLabelSize();
    const QSize count = layout.GetNumAcrossDown(), repeat = layout.GetRepeatSize();
    if (count.width() <= 0 || count.height() <= 0) return kStrPositiveCount;
    if (page.width() <= 0 || page.height() <= 0 || label.width() <= 0 || label.height() <= 0)
        return kStrSizesMustBePositive;
    if (repeat.width() <= 0 || repeat.height() <= 0) return kStrRepeatsMustBePositive;
    if (qint64(count.width()) * label.width() > page.width() || qint64(count.height()) * label.height() > page.height())
        return kStrLabelsDoNotFit;
    return 0;
}

} // namespace labelstock
