/*
 * Paints a callback on a white image, either directly or through a PDF page that an external
 * program turns back into pixels, and measures the result. Both renderers take the same size and
 * resolution, so one callback gives two images that can be compared pixel by pixel. The PDF route
 * needs pdftoppm on the search path and reports failure as a null image.
 */
#include "RenderSupport.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>

namespace drawtest {

QImage RenderImage(int w, int h, int dpi, const std::function<void(QPainter&)>& paint) {
    QImage image(w, h, QImage::Format_RGB32);
    // The painter takes its resolution from the image, so this must be set before painting starts
    // or point sizes come out wrong. 144 dpi gives 5669 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    paint(p);
    p.end();
    return image;
}

QImage RenderPdf(int w, int h, int dpi, const std::function<void(QPainter&)>& paint) {
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The block ends the writer before pdftoppm runs, so the program finds a complete file.
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QSizeF(double(w) / dpi, double(h) / dpi), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        paint(p);
        p.end();
    }
    QProcess proc;
    proc.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0) return {};
    QImage out(dir.filePath(QStringLiteral("page.png")));
    return out.convertToFormat(QImage::Format_RGB32);
}

// The search runs from a to b only, so swapping the images can change the count. Where b is
// smaller, pixels of a with no neighbour in b count as mismatches.
int CountMismatches(const QImage& a, const QImage& b, int tolerance) {
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    if (bx < 0 || by < 0 || bx >= b.width() || by >= b.height()) continue;
                    const QRgb pb = b.pixel(bx, by);
                    found = std::abs(qRed(pa) - qRed(pb)) <= tolerance &&
                            std::abs(qGreen(pa) - qGreen(pb)) <= tolerance &&
                            std::abs(qBlue(pa) - qBlue(pb)) <= tolerance;
                }
            if (!found) ++bad;
        }
    return bad;
}

QRect InkBox(const QImage& image, int threshold) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace drawtest
