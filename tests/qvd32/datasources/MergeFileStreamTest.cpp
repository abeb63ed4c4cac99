// A merge file read as a stream, record by record through its index, gives exactly the lines that reading
// it whole gives: the same refusals of damaged files, quoted line breaks kept in their record, every
// encoding, lines cut across the reader's buffer, and the same line whether a run reads forward or jumps
// to a record (as a range of a print in several threads does).

#include "qvd32/data/MergeFile.h"
#include "qvd32/data/merge/MergeFileIndex.h"
#include "qvd32/data/merge/MergeFileReader.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<QBuffer> StreamOver(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// Every line read forward, then every line read backwards (each a jump), then every 37th.
void ExpectStreamedLikeWhole(const QByteArray& bytes) {
    const MergeFile::Text whole = MergeFile::Parse(bytes);
    auto indexed = StreamOver(bytes);
    const std::shared_ptr<const MergeFileIndex> index = MergeFileIndex::Build(*indexed);
    ASSERT_EQ(index->Status(), whole.status);
    ASSERT_EQ(index->LineCount(), whole.lines.size());
    MergeFileReader reader(index, StreamOver(bytes));
    for (qsizetype line = 0; line < whole.lines.size(); ++line)
        ASSERT_EQ(reader.Line(line), whole.lines[line]) << "forward, line " << line;
    for (qsizetype line = whole.lines.size() - 1; line >= 0; --line)
        ASSERT_EQ(reader.Line(line), whole.lines[line]) << "backwards, line " << line;
    for (qsizetype line = 0; line < whole.lines.size(); line += 37)
        ASSERT_EQ(reader.Line(line), whole.lines[line]) << "by 37, line " << line;
    EXPECT_FALSE(reader.Line(whole.lines.size()));
}

TEST(MergeFileStream, ReadsTheLinesThatReadingWholeGives) {
    const QByteArray longLine(MergeFile::kMaxLineChars + 1, 'x');
    const QByteArray lineAtLimit(MergeFile::kMaxLineChars, 'x');
    // 200 records whose second value breaks its line inside quotes, with every kind of line end, so
    // the kept line starts fall after CR, LF and CR LF alike.
    QByteArray mixed = "code,name\r\n";
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 200; ++i)
        mixed +=
            QByteArray::number(i) + ",\"Lot " + QByteArray::number(i) + ends[(i + 1) % 3] + "second\"" + ends[i % 3];
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QString accented = QString::fromUtf8(mixed) + QStringLiteral("Jos\u00e9,K\u00f6ln \U0001F600\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"quoted line break", "a,b\r\n1,\"two\r\nlines\",3\n"},
        {"quoted first value", "\"x\ny\",z\nnext"},
        {"stray quote", "12\" pipe,5\nnext,6"},
        {"crlf, cr and lf", "a\r\nb\rc\nd"},
        {"cr at the end", "a\r"},
        {"empty lines", "\n\n\r\n\r\rx\n\n"},
        {"final line end", "a\n"},
        {"empty", ""},
        {"mixed line ends", mixed},
        {"utf-8", accented.toUtf8()},
        {"utf-8 with its mark", "\xEF\xBB\xBF" + accented.toUtf8()},
        {"utf-16", "\xFF\xFE" + QByteArray(utf16.encode(accented))},
        {"utf-16 with an odd last byte", "\xFF\xFE" + QByteArray(utf16.encode(accented)) + "x"},
        {"windows-1252", "Name,City\r\nJos\xE9,K\xF6ln\r\n\x80 uro,\xC5\n"},
        {"a line at the limit", "a\n" + lineAtLimit + "\nb"},
        {"binary", QByteArray("PK\x03\x04\0\0", 6)},
        {"utf-16 with a NUL", "\xFF\xFE" + QByteArray("a\0\n\0\0\0", 6)},
        {"overlong line", "a\n" + longLine},
        {"overlong line of bytes that continue no character",
         "\xEF\xBB\xBF" + QByteArray(MergeFile::kMaxLineChars + 1, '\x80')},
        {"open quote swallowing the rest", "a,\"" + longLine},
        {"too many fields", "a\n" + QByteArray(MergeFile::kMaxFields, ',')},
        {"fields at the limit", QByteArray(MergeFile::kMaxFields - 1, ',')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectStreamedLikeWhole(c.bytes);
    }
}

TEST(MergeFileStream, LinesLongerThanTheReadersBufferAndFilesOfManyBuffers) {
    // Records of about 20,000 characters, values quoted over line breaks: each crosses the reader's
    // buffer, in UTF-8 (multi-byte characters cut between buffers too, over 1 MiB in all) and in UTF-16.
    QString text = QStringLiteral("id,text\r\n");
    for (int i = 0; i < 50; ++i)
        text += QString::number(i) + QStringLiteral(",\"") + QString(5000, QChar(0x00e9 + i % 3)) +
                QStringLiteral("\r\n") + QString(15000, QChar('a' + i % 26)) + QStringLiteral("\"\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    ExpectStreamedLikeWhole(text.toUtf8());
    ExpectStreamedLikeWhole("\xFF\xFE" + QByteArray(utf16.encode(text)));
}

TEST(MergeFileStream, AFileChangedSinceItWasIndexedIsNotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.csv"));
    auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write("a,b\n1,2\n3,4\n");
    const std::shared_ptr<const MergeFileIndex> index = MergeFileIndex::Build(path);
    ASSERT_TRUE(index->IsUsable());
    std::unique_ptr<MergeFileReader> reader = MergeFileReader::Open(path, index);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Line(2), QStringLiteral("3,4"));

    write("a,b\n1,2\n");
    EXPECT_FALSE(MergeFileReader::Open(path, index));
    EXPECT_EQ(MergeFileIndex::Build(dir.filePath(QStringLiteral("none.csv")))->Status(), MergeFile::Status::Unreadable);
    EXPECT_FALSE(MergeFileReader::Open(path, MergeFileIndex::Build(dir.filePath(QStringLiteral("none.csv")))));
}

} // namespace
