/*
 * Builds a QFont from a LogFont in steps that depend on each other: the family first, then the
 * size in twips, then the stretch. Cell height and average width are measured on the font built so
 * far, so changing the order changes the result. Family names are looked up once per face and kept
 * in a cache shared by all threads.
 */
#include "qvd32/draw/FontResolver.h"

#include "qvd32/objects/LogFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <cmath>

namespace {

QString Substitute(const QString& face) {
    static const struct {
        const char* from;
        const char* to;
    } kMap[] = {{"arial", "Liberation Sans"},
                {"helvetica", "Liberation Sans"},
                {"arial narrow", "Liberation Sans Narrow"},
                {"times new roman", "Liberation Serif"},
                {"times", "Liberation Serif"},
                {"courier new", "Liberation Mono"},
                {"courier", "Liberation Mono"},
                {"ms sans serif", "Liberation Sans"},
                {"tahoma", "DejaVu Sans"},
                {"verdana", "DejaVu Sans"}};
    const QString key = face.trimmed().toLower();
    for (const auto& m : kMap)
        if (key == QLatin1String(m.from)) return QString::fromLatin1(m.to);
    return QString();
}

// Qt needs a pixel size above 0, so an em that rounds to 0 becomes 1.
int ClampEm(double em) {
    return std::clamp(int(std::lround(em)), 1, FontResolver::kMaxEmTw);
}

} // namespace

QString FontResolver::Family(const QString& face) {
    static QMutex mutex;
    static QHash<QString, QString> cache;
    // The lock covers lookup and insert alike, since both touch the shared cache.
    QMutexLocker lock(&mutex);
    const auto it = cache.constFind(face);
    if (it != cache.constEnd()) return *it;
    QString family = face;
    if (face.isEmpty()) {
        family = QStringLiteral("Liberation Sans");
    } else if (!QFontDatabase::hasFamily(face)) {
        const QString sub = Substitute(face);
        // When the substitute is not installed either, the requested face stays and Qt's own font
        // matching decides.
        if (!sub.isEmpty() && QFontDatabase::hasFamily(sub)) family = sub;
    }
    cache.insert(face, family);
    return family;
}

QFont FontResolver::WithEm(QFont font, double emTw) {
    font.setPixelSize(ClampEm(emTw));
    return font;
}

QFont FontResolver::FromLogFont(const LogFont& lf, double letterSpacingTw) {
    QFont font(Family(lf.faceName));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(QFont::Weight(std::clamp(lf.weight <= 0 ? 400 : lf.weight, 1, 1000)));
    font.setItalic(lf.italic != 0);
    font.setUnderline(lf.underline != 0);
    font.setStrikeOut(lf.strikeOut != 0);
    double em = lf.height < 0 ? -double(lf.height) : 240.0;
    font.setPixelSize(ClampEm(em));
    if (lf.height > 0) {
        const QFontMetricsF fm(font);
        const double cell = fm.ascent() + fm.descent();
        // The ratio of em to cell is measured at a trial em of 240: for height 300 and a measured
        // cell of 280, the em becomes 300 * 240 / 280, about 257.
        if (cell > 0) em = lf.height * em / cell;
        font.setPixelSize(ClampEm(em));
    }
    if (lf.width > 0) {
        // Measured after the final size is set. A wanted width of 150 against a natural 120 gives
        // a stretch of 125 percent.
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) font.setStretch(std::clamp(int(std::lround(lf.width / natural * 100.0)), 1, 4000));
    }
    if (letterSpacingTw != 0.0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingTw);
    return font;
}
