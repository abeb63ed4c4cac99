/*
 * Draws a bar code object into an in-memory image as a printer would and reduces the image to
 * numbers a test can compare. Both public render functions go through Render, which lays the
 * object out, sizes the image from its frame and draws it at zoom 1. For measuring, BarRow picks a
 * pixel row, Runs cuts that row into dark and light stretches and NarrowWide classifies them.
 * BarRow and Runs read one byte per pixel and call values below 128 dark, so they need the
 * grayscale image and not the RGB32 one.
 */
#include "BarcodeTestSupport.h"

#include "qvd32/draw/RefDevice.h"

#include <QPainter>

namespace bctest {

namespace {
QImage Render(CBarCode& bc, const QString& data, int dpi, QImage::Format format, QColor background) {
    bc.SetPosition(0, 0);
    // Layout comes before the frame is read, so the image is sized for this data.
    bc.Layout(&data);
    const TwRect box = bc.GetBoundingBox();
    const int margin = dpi / 4;
    // Whole printer dots may make the symbol up to half a dot per module wider than its frame.
    const int w = int(box.Width() * double(dpi) / 1440.0 * 1.3) + 2 * margin + 2;
    const int h = int(box.Height() * double(dpi) / 1440.0) + 2 * margin + 2;
    QImage img(w, h, format);
    // Qt wants dots per metre: 300 dpi gives 11811.
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(background);
    QPainter p(&img);
    RefDevice ref;
    ref.dev = &img;
    ref.dpiX = ref.dpiY = dpi;
    ref.printer = true;
    // The frame's top-left lands at (margin, margin).
    p.translate(margin - box.left * double(dpi) / 1440.0, margin + box.top * double(dpi) / 1440.0);
    bc.Draw(p, ref, 0, 0, 1.0f, &data);
    // The painter must let go of the image before it is returned.
    p.end();
    return img;
}
} // namespace

QImage RenderPrinted(CBarCode& bc, const QString& data, int dpi, int background) {
    return Render(bc, data, dpi, QImage::Format_Grayscale8, QColor(background, background, background));
}

QImage RenderPrintedColour(CBarCode& bc, const QString& data, int dpi) {
    return Render(bc, data, dpi, QImage::Format_RGB32, Qt::white);
}

// Light pixels at both ends are trimmed first, so the result starts and ends with a dark run and
// even indexes are bars. A row with 3 dark, 2 light and 1 dark pixel gives {3, 2, 1}; a row
// without dark pixels gives an empty vector.
std::vector<int> Runs(const QImage& img, int y) {
    std::vector<int> runs;
    const uchar* line = img.constScanLine(y);
    int x = 0;
    while (x < img.width() && line[x] >= 128)
        ++x;
    int last = img.width() - 1;
    while (last >= x && line[last] >= 128)
        --last;
    while (x <= last) {
        const bool dark = line[x] < 128;
        int run = 0;
        while (x <= last && (line[x] < 128) == dark) {
            ++run;
            ++x;
        }
        runs.push_back(run);
    }
    return runs;
}

// Finds the first unbroken band of rows with dark pixels and returns its middle: rows 75 to 374
// give 75 + (375 - 75) / 2 = 225. An image without dark pixels gives 0, and a band that reaches
// the bottom edge gives its first row.
int BarRow(const QImage& img) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        bool dark = false;
        for (int x = 0; x < img.width() && !dark; ++x)
            dark = line[x] < 128;
        if (dark && first < 0) first = y;
        if (!dark && first >= 0) {
            last = y;
            break;
        }
    }
    if (first < 0) return 0;
    return last < 0 ? first : first + (last - first) / 2;
}

// The 1.5 limit is tested in whole numbers: with narrow 3, a run of 4 is N (8 > 9 fails) and a run
// of 5 is W (10 > 9).
QString NarrowWide(const std::vector<int>& runs, int narrow) {
    QString s;
    for (int r : runs)
        s += r * 2 > narrow * 3 ? u'W' : u'N';
    return s;
}

} // namespace bctest
