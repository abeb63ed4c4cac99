#pragma once
// Merge files for the tests, written byte for byte: a large CSV whose records hold quoted commas, a
// line break inside a quoted value and accented text, in UTF-8 or in Windows-1252.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mergetest {

enum class CsvEncoding { Utf8, Windows1252 };

// Record n (1-based) as its values read back: code, name with a comma, a two-line note, a city.
inline QString CodeOf(int n) {
    return QStringLiteral("M%1").arg(n, 5, 10, QLatin1Char('0'));
}
inline QString NameOf(int n) {
    return QStringLiteral("M\u00fcller, J\u00fcrgen %1").arg(n);
}
inline QString NoteOf(int n) {
    return QStringLiteral("Line one %1\nline two \u20ac").arg(n);
}
inline QString CityOf(int n) {
    return n % 2 ? QStringLiteral("K\u00f6ln") : QStringLiteral("Malm\u00f6");
}

// The header line "Code,Name,Note,City" and `records` records.
inline bool WriteLargeCsv(const QString& path, int records, CsvEncoding encoding) {
    auto encode = [encoding](const QString& text) {
        if (encoding == CsvEncoding::Utf8) return text.toUtf8();
        QByteArray bytes;
        for (const QChar c : text)
            bytes += c == QChar(0x20AC) ? char(0x80) : char(c.unicode() < 0x100 ? c.unicode() : '?');
        return bytes;
    };
    QByteArray bytes = "Code,Name,Note,City\r\n";
    for (int n = 1; n <= records; ++n)
        bytes += encode(CodeOf(n) + QStringLiteral(",\"") + NameOf(n) + QStringLiteral("\",\"") + NoteOf(n) +
                        QStringLiteral("\",") + CityOf(n) + QStringLiteral("\r\n"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}

} // namespace mergetest
