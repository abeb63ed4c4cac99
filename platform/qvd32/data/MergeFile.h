#pragma once
// Reading merge (CSV) files the way every part of the program reads them: the whole file, decoded by
// its byte order mark (FF FE: UTF-16LE, EF BB BF: UTF-8), else as UTF-8 when it is valid UTF-8, else as
// Windows-1252; split into lines at CR LF, LF or CR. Line 0 names the fields; later lines are records.

#include <QString>
#include <QStringList>

#include <optional>

class MergeFile {
public:
    // Files above this size are refused (a merge file is read whole into memory).
    static constexpr qint64 kMaxFileBytes = qint64(512) << 20;

    // The lines of the file without their line ends (a final line end adds no empty line); nullopt when
    // the file cannot be read.
    static std::optional<QStringList> ReadLines(const QString& path);
    static QString Decode(const QByteArray& bytes);
    // Splits one line at the commas outside double quotes; one pair of enclosing quotes is removed from
    // a value. n separators give n + 1 values, an empty line one empty value; doubled quotes have no
    // meaning.
    static QStringList SplitLine(const QString& line);
    // Readable, with a non-empty first line and no NUL byte in the first 64 KiB.
    static bool IsCsvFile(const QString& path);
    // The integer at the start of a text (leading blanks, an optional sign, digits); nullopt without
    // digits.
    static std::optional<qint64> LeadingInteger(const QString& text);
};
