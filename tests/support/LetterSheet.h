#pragma once
// The sheet that the print tests and the print benchmark print on: Letter paper with 3 x 10 labels of
// 2.625 x 1 inch (the Avery 5160 layout), in twips (1440 per inch).

#include "qvd32/label/CLabelLayout.h"

#include <QRect>
#include <QSize>

namespace lettersheet {

inline constexpr int kPageWidth = 12240;
inline constexpr int kPageHeight = 15840;
inline constexpr int kLabelWidth = 3780;
inline constexpr int kLabelHeight = 1440;
inline constexpr int kSideMargin = 270;
inline constexpr int kTopMargin = 720;
inline constexpr int kPitchX = 3960;
inline constexpr int kPitchY = 1440;
inline constexpr int kAcross = 3;
inline constexpr int kDown = 10;

inline void Apply(CLabelLayout& layout) {
    layout.SetPageSize(QSize(kPageWidth, kPageHeight));
    layout.SetMargins(kSideMargin, kTopMargin);
    layout.SetLabelSize(kLabelWidth, kLabelHeight);
    layout.SetNumAcrossDown(kAcross, kDown);
    layout.SetRepeatSize(kPitchX, kPitchY);
}

// A label cell of a page printed at dpi, in pixels (rounded half up).
inline QRect CellPixels(int column, int row, int dpi) {
    const auto px = [dpi](int twips) { return int(double(twips) * dpi / 1440.0 + 0.5); };
    return {px(kSideMargin + column * kPitchX), px(kTopMargin + row * kPitchY), px(kLabelWidth), px(kLabelHeight)};
}

} // namespace lettersheet
