/*
 * Gives the view tests the path of a reference image, the switch between comparing and rewriting,
 * and a pixel count that tells how far two images differ.
 */
#include "ViewReferences.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>

namespace viewtest {

QString ReferencePath(const QString& name) {
    return QDir(QStringLiteral(QUORVI_TEST_DATA_DIR)).filePath(name);
}

bool UpdatingReferences() {
    const char* value = std::getenv("QUORVI_UPDATE_VIEW_REFERENCES");
    // Unset, empty and exactly "0" mean compare; other values, even "false", mean rewrite.
    return value && *value && QByteArray(value) != "0";
}

int CountDifferentPixels(const QImage& a, const QImage& b, int tolerance, const QRegion& ignored) {
    // Exceeds any count two images of equal size can reach, so no tolerance for stray pixels hides
    // a wrong size.
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            if (ignored.contains(QPoint(column, row))) continue;
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace viewtest
