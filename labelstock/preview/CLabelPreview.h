#pragma once
// A small window that draws a whole page of a label layout, scaled to fit and centred on the workspace
// colour, through a private label of its own so that cells and a stock's annotation outlines look as they do
// on a label. A page without a positive size draws nothing.

#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"

#include <QWidget>

class CLabelPreview : public QWidget {
    Q_OBJECT
public:
    explicit CLabelPreview(QWidget* parent = nullptr);
    ~CLabelPreview() override;

    // Copies the layout; an annotation layout also brings its outlines. Callers repaint.
    void SetLayout(const CLabelLayout& layout);
    void SetReferenceDC(const RefDevice& reference) { reference_ = reference; }
    const CLabelLayout& GetLayout() const { return layout_; }
    const CQVDLabel& GetLabel() const { return label_; }

    // The zoom and the page's drawing position for a client area of the given size in pixels at `dpi`;
    // false when the page or the area is empty.
    static bool FitPage(QSize page, QSize clientPixels, int dpi, float& zoom, QPoint& screenPos);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CLabelLayout layout_;
    CQVDLabel label_;
    RefDevice reference_;
};
