#pragma once
// Reading merge (CSV) files the way every part of the program reads them: the whole file, decoded by
// its byte order mark (FF FE: UTF-16LE, EF BB BF: UTF-8), else as UTF-8 when it is valid UTF-8, else as
// Windows-1252; split into lines at CR LF, LF or CR outside a quoted value (a value that starts with a
// double quote keeps its line ends until the quote closes). Line 0 names the fields; later lines are
// records. A file with a NUL byte, a line longer than kMaxLineChars or more than kMaxFields fields is
// refused as damaged, so a binary file never becomes one huge record.

#include <QString>
#include <QStringList>

#include <optional>

class MergeFile {
public:
    // Files above this size are refused (a merge file is read whole into memory).
    static constexpr qint64 kMaxFileBytes = qint64(512) << 20;
    static constexpr qsizetype kMaxLineChars = 64 * 1024;
    static constexpr int kMaxFields = 1024;

    enum class Status { Ok, Unreadable, TooLarge, Binary, LineTooLong, TooManyFields };
    struct Text {
        Status status = Status::Ok;
        QStringList lines;
    };

    // The lines of the file without their line ends (a final line end adds no empty line), or why it
    // cannot be used (then no lines).
    static Text Read(const QString& path);
    static Text Parse(const QByteArray& bytes);
    // Read's lines; nullopt when the file cannot be used.
    static std::optional<QStringList> ReadLines(const QString& path);
    static QString Decode(const QByteArray& bytes);
    // Splits one line at the commas outside double quotes; one pair of enclosing quotes is removed from
    // a value. n separators give n + 1 values, an empty line one empty value; doubled quotes have no
    // meaning.
    static QStringList SplitLine(const QString& line);
    // Readable as a whole without damage (see Read), with a non-empty first line.
    static bool IsCsvFile(const QString& path);
    // The integer at the start of a text (leading blanks, an optional sign, digits); nullopt without
    // digits.
    static std::optional<qint64> LeadingInteger(const QString& text);
};
