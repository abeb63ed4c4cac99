#pragma once
// Single-label design: while it lives the layout's page shows one label with its margins, as the label view
// and the page strip draw it; the layout comes back afterwards (keeping the screen position set meanwhile).

#include "qvd32/label/CLabelLayout.h"

#include <QPoint>
#include <QSize>

class SingleLabelPage {
public:
    explicit SingleLabelPage(CLabelLayout& layout) : layout_(layout), saved_(layout) {
        const QSize label = layout.GetLabelSize();
        const QSize margins = layout.GetMargins();
        layout.SetPageSize(QSize(label.width() + margins.width(), label.height() + margins.height()));
        layout.SetNumAcrossDown(1, 1);
    }
    ~SingleLabelPage() {
        const QPoint position = layout_.GetRawPosition();
        layout_ = saved_;
        layout_.SetPosition(position);
    }
    SingleLabelPage(const SingleLabelPage&) = delete;
    SingleLabelPage& operator=(const SingleLabelPage&) = delete;

private:
    CLabelLayout& layout_;
    CLabelLayout saved_;
};
