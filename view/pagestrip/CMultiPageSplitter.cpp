/*
 * Shares the window's width between the label pane and the page strip, by proportion when the
 * strip is shown and with a fixed strip width after a resize.
 */
#include "view/pagestrip/CMultiPageSplitter.h"

#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>

CMultiPageSplitter::CMultiPageSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setChildrenCollapsible(false);
}

void CMultiPageSplitter::SetPanes(QWidget* labelPane, QWidget* strip) {
    addWidget(labelPane);
    addWidget(strip);
    strip_ = strip;
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
    // Dragging the bar keeps the strip between these widths.
    strip_->setMinimumWidth(kStripMinimum - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    strip_->setMaximumWidth(kStripMaximum);
    ShowPageStrip(stripShown_);
}

void CMultiPageSplitter::ShowPageStrip(bool show) {
    stripShown_ = show;
    if (!strip_) return;
    strip_->setVisible(show);
    if (!show) return;
    const int total = width();
    // A fifth of the width within the limits: 800 gives 160, 300 gives 60 and so 75, 1200 gives
    // 240 and so 200.
    const int strip = std::clamp(int(std::lround(total * 0.2)), kStripMinimum, kStripMaximum);
    setSizes({std::max(int(std::lround(total * 0.8)), 0), strip});
}

// A resize puts the strip back to 137 pixels, whatever width the bar was dragged to.
void CMultiPageSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    if (stripShown_ && strip_ && event->size().width() != 0)
        setSizes({std::max(event->size().width() - kStripAfterResize, 0), kStripAfterResize});
}
