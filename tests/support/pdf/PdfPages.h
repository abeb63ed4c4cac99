#pragma once
// Reading printed PDFs back in tests: page counts and pages rasterized with poppler's tools, and the Code 128
// in a part of a page decoded with ZXing.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace testsupport {

// Runs a helper program with arguments (never a shell); its standard output, or nothing on failure.
std::optional<QByteArray> RunTool(const QString& program, const QStringList& arguments);
// The number of pages pdfinfo reports; -1 when it cannot tell.
int PdfPageCount(const QString& pdf);
// One page (1-based) of the PDF rasterized in gray at dpi; a null image on failure.
QImage PdfPage(const QString& pdf, int page, int dpi);
// The Code 128 inside area of a gray page image; empty when none is read.
QString DecodeCode128(const QImage& page, const QRect& area, bool tryHarder = false);

} // namespace testsupport
