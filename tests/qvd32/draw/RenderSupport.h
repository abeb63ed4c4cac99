#pragma once
// Rendering helpers for the drawing tests: a label drawn on an image or through a PDF rasterised by
// pdftoppm, and a pixel comparison that forgives anti-aliasing and one-pixel shifts.

#include <QImage>
#include <QString>

#include <functional>

class QPainter;

namespace drawtest {

// An image of w x h pixels at `dpi`, white, painted by `paint`.
QImage RenderImage(int w, int h, int dpi, const std::function<void(QPainter&)>& paint);
// The same through a QPdfWriter page of w x h pixels at `dpi`, rasterised with pdftoppm; null when
// pdftoppm fails.
QImage RenderPdf(int w, int h, int dpi, const std::function<void(QPainter&)>& paint);
// Pixels of `a` with no pixel of `b` within one pixel whose channels differ by at most `tolerance`.
int CountMismatches(const QImage& a, const QImage& b, int tolerance = 64);
// The bounding box of pixels darker than `threshold` (grey level), null when none.
QRect InkBox(const QImage& image, int threshold = 128);

} // namespace drawtest
