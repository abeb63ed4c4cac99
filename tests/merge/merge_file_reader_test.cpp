// Reading a merge file as printing and the record browser read it: a line break inside a quoted value stays
// in its record, a stray quote inside an unquoted value does not join lines, and damaged input (binary data,
// an overlong line, too many fields) is refused at once instead of becoming one huge record.

#include "qvd32/data/MergeFile.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeFileReader, CutsLinesOutsideQuotedValuesAndRefusesDamagedInput) {
    using Status = MergeFile::Status;
    const QByteArray longLine(MergeFile::kMaxLineChars + 1, 'x');
    const QByteArray manyFields = QByteArray(MergeFile::kMaxFields, ',');
    const QByteArray fieldsAtLimit = QByteArray(MergeFile::kMaxFields - 1, ',');
    const struct {
        const char* name;
        QByteArray bytes;
        Status status;
        QStringList lines;
    } cases[] = {
        {"quoted line break", "a,b\r\n1,\"two\r\nlines\",3\n", Status::Ok, {"a,b", "1,\"two\r\nlines\",3"}},
        {"quoted first value", "\"x\ny\",z\nnext", Status::Ok, {"\"x\ny\",z", "next"}},
        {"stray quote", "12\" pipe,5\nnext,6", Status::Ok, {"12\" pipe,5", "next,6"}},
        {"crlf, cr and lf", "a\r\nb\rc\nd", Status::Ok, {"a", "b", "c", "d"}},
        {"final line end", "a\n", Status::Ok, {"a"}},
        {"empty", "", Status::Ok, {}},
        {"binary", QByteArray("PK\x03\x04\0\0", 6), Status::Binary, {}},
        {"overlong line", "a\n" + longLine, Status::LineTooLong, {}},
        {"open quote swallowing the rest", "a,\"" + longLine, Status::LineTooLong, {}},
        {"too many fields", "a\n" + manyFields, Status::TooManyFields, {}},
        {"fields at the limit", fieldsAtLimit, Status::Ok, {QString::fromLatin1(fieldsAtLimit)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MergeFile::Text text = MergeFile::Parse(c.bytes);
        EXPECT_EQ(text.status, c.status);
        EXPECT_EQ(text.lines, c.lines);
    }
    EXPECT_EQ(MergeFile::SplitLine(QStringLiteral("1,\"two\r\nlines\",3")), QStringList({"1", "two\r\nlines", "3"}));
}

TEST(MergeFileReader, MissingFileIsUnreadable) {
    EXPECT_EQ(MergeFile::Read(QStringLiteral("/nonexistent/merge.csv")).status, MergeFile::Status::Unreadable);
    EXPECT_FALSE(MergeFile::ReadLines(QStringLiteral("/nonexistent/merge.csv")));
}

} // namespace
