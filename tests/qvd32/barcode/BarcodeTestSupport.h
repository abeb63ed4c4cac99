#pragma once
// Renders a bar code object the way a print run does (a printer reference at the image's resolution,
// zoom 1) and measures what came out.

#include "qvd32/objects/CBarCode.h"

#include <QImage>

#include <vector>

namespace bctest {

// The resolution the bar-code tests render at.
inline constexpr int kDpi = 300;

// The object drawn with `data` on an image of `dpi` dots per inch filled with `background` (a gray
// level), a margin of a quarter inch around its frame. Grayscale.
QImage RenderPrinted(CBarCode& bc, const QString& data, int dpi, int background = 255);

// The same in colour (RGB32) on white.
QImage RenderPrintedColour(CBarCode& bc, const QString& data, int dpi);

// Alternating dark/light run lengths of image row `y`, from the first dark pixel to the last.
std::vector<int> Runs(const QImage& img, int y);

// The row through the middle of the bars (the first rows of dark pixels).
int BarRow(const QImage& img);

// Runs turned into 'N'/'W' by comparing each with `narrow` (wide when above 1.5 × narrow).
QString NarrowWide(const std::vector<int>& runs, int narrow);

} // namespace bctest
