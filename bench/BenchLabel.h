#pragma once
// The benchmark label: a sheet of 3 x 10 address labels on Letter paper, each with a Code 128 of an
// eight-digit serial number and two lines of Arial 8 pt, printed to a 300 dpi PDF.

#include <QString>

namespace bench {

inline constexpr int kAcross = 3;
inline constexpr int kDown = 10;
inline constexpr int kLabelsPerPage = kAcross * kDown;
inline constexpr int kDpi = 300;

// Paints the primitives directly: zint encodes, bars are filled rectangles, the text is drawn twice.
bool PrintBare(const QString& pdfPath, int pages);
// Builds the label with the engine and prints it through the engine's print run.
bool PrintThroughEngine(const QString& pdfPath, int pages);

} // namespace bench
