/*
 * Loads comma-separated text into memory, cuts it into lines, and cuts a line into values. Read
 * collects the bytes and hands them to Parse, which has Decode turn them into text and then finds
 * the line ends and enforces the limits in one pass. A failure travels as a Status beside an empty
 * list, which ReadLines and IsCsvFile reduce to nullopt and false. SplitLine takes one line at a
 * time and keeps no state between calls.
 */
#include "qvd32/data/MergeFile.h"

#include "framework/core/codepage.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

QString MergeFile::Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder.decode(QByteArrayView(bytes).sliced(3));
    }
    // Stateless makes a sequence cut off at the very end count as an error too, instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return fw::DecodeAnsi(bytes);
}

MergeFile::Text MergeFile::Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {Status::Unreadable, {}};
    if (file.size() > kMaxFileBytes) return {Status::TooLarge, {}};
    // Read in chunks, not with read(kMaxFileBytes + 1): that reserves the whole limit up front, which a
    // process under an address-space limit cannot get even for a small file.
    constexpr qint64 kChunkBytes = qint64(1) << 20;
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(file.size(), kMaxFileBytes)));
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty()) break;
        // The size tested before reading can be out of date by now, so the limit is enforced again
        // on the bytes received.
        if (bytes.size() + chunk.size() > kMaxFileBytes) return {Status::TooLarge, {}};
        bytes += chunk;
    }
    return Parse(bytes);
}

MergeFile::Text MergeFile::Parse(const QByteArray& bytes) {
    // UTF-16 text is full of NUL bytes; only its decoded text is checked.
    if (!bytes.startsWith("\xFF\xFE") && bytes.contains('\0')) return {Status::Binary, {}};
    const QString text = Decode(bytes);
    Text result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    bool inQuotes = false;
    bool valueQuoted = text.startsWith(QLatin1Char('"'));
    int fields = 1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QChar(0)) return {Status::Binary, {}};
        // A line end at offset 65536 still passes; any character at 65537 refuses the file. This
        // also bounds a quoted value that never closes.
        if (i - start > kMaxLineChars) return {Status::LineTooLong, {}};
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (++fields > kMaxFields) return {Status::TooManyFields, {}};
            // Only a quote right after the comma counts: after x,"a a line end stays inside the
            // value, after x,a"b it ends the line.
            valueQuoted = i + 1 < n && text[i + 1] == '"';
            continue;
        }
        if (c != '\n' && c != '\r') continue;
        // Same quote rule as SplitLine; a stray quote inside an unquoted value does not join lines.
        if (inQuotes && valueQuoted) continue;
        result.lines.push_back(text.mid(start, i - start));
        // Stepping over the LF makes CR LF one line end, not two with an empty line between.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
        inQuotes = false;
        fields = 1;
        valueQuoted = start < n && text[start] == '"';
    }
    // A last line without a line end never reaches the split in the loop, so its length is tested
    // here.
    if (n - start > kMaxLineChars) return {Status::LineTooLong, {}};
    if (start < n) result.lines.push_back(text.mid(start));
    return result;
}

std::optional<QStringList> MergeFile::ReadLines(const QString& path) {
    Text text = Read(path);
    if (text.status != Status::Ok) return std::nullopt;
    return std::move(text.lines);
}

QStringList MergeFile::SplitLine(const QString& line) {
    auto unquote = [](QString v) {
        // The length test keeps a lone quote, which would otherwise match as both first and last
        // character.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
        return v;
    };
    QStringList values;
    bool inQuotes = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ',' && !inQuotes) {
            values.push_back(unquote(line.mid(start, i - start)));
            start = i + 1;
        }
    }
    values.push_back(unquote(line.mid(start)));
    return values;
}

bool MergeFile::IsCsvFile(const QString& path) {
    const Text text = Read(path);
    return text.status == Status::Ok && !text.lines.isEmpty() && !text.lines.front().isEmpty();
}

std::optional<qint64> MergeFile::LeadingInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const qsizetype digitsStart = i;
    qint64 value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Growth stops once the value reaches 2^50, so it stays below about 1.13e16 and neither
        // the multiplication nor the negation can overflow; further digits are only skipped.
        if (value < qint64(1) << 50) value = value * 10 + (text[i].unicode() - '0');
        ++i;
    }
    if (i == digitsStart) return std::nullopt;
    return negative ? -value : value;
}
