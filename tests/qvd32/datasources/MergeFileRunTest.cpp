/*
 * Drives merge-file sources through LabelDataRun over small files written to a temporary
 * directory, and compares the values of each label instance with literal lists. Write puts the
 * bytes on disk, Field registers a source for one column in a FakeLabelSources, and UntilExhausted
 * steps the run and joins each instance's values with '|'. Sources are registered and configured
 * before the run that reads them is built. The first test needs no file: it calls the line
 * splitter and the integer parser directly.
 */
#include "RunFixture.h"

#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/MergeFile.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so tests get separate directories and may reuse
// file names; QTemporaryDir removes its directory when the fixture goes.
class MergeFileRun : public ::testing::Test {
protected:
    // The QFile is closed by its destructor on return, which flushes the bytes, so a caller can
    // open the path straight away.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The column is chosen by its zero-based index: the names "f0", "f1" match no header in these
    // files. A start of 1 skips the header line, which is record 0. The label owns the source, so
    // the returned reference is good for as long as the label keeps it.
    CFileSource& Field(FakeLabelSources& label, int id, const QString& path, int index, int start = 1) {
        auto src = std::make_unique<CFileSource>();
        src->Create(id, path, QStringLiteral("f%1").arg(index), index);
        src->SetStartRecord(start);
        return label.Add(id, std::move(src));
    }

    QTemporaryDir dir;
};

// Instances until the run is exhausted (at most `limit`).
std::vector<QString> UntilExhausted(LabelDataRun& run, const std::vector<int>& ids, int limit = 50) {
    std::vector<QString> lines;
    run.Begin();
    // Exhaustion is tested before values are read, so a run with no records gives an empty list.
    // The limit ends the loop if a run never becomes exhausted.
    while (!run.IsExhausted() && int(lines.size()) < limit) {
        QStringList values;
        for (int id : ids)
            values << run.Value(id);
        lines.push_back(values.join(u'|'));
        run.Advance();
    }
    return lines;
}

TEST(MergeFile, SplitsLinesAtCommasOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<const char*> values;
    };
    // Each comma outside quotes ends a value, so "a,b," has three values, the last empty, and an
    // empty line still has one. The outer quotes are dropped only when the value is closed by one:
    // an unclosed quote stays in the text.
    const Case cases[] = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"a,b,", {"a", "b", ""}},
        {"a,\"b,c\"", {"a", "b,c"}},
        {"", {""}},
        {",", {"", ""}},
        {"\"\"", {""}},
        {"\"a\"\"b\",c", {"a\"\"b", "c"}}, // doubled quotes mean nothing special
        {"\"", {"\""}},
        {" x , y ", {" x ", " y "}},
        {"\"open,still", {"\"open,still"}},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const char* v : c.values)
            expected << QString::fromUtf8(v);
        EXPECT_EQ(MergeFile::SplitLine(QString::fromUtf8(c.line)), expected) << c.line;
    }
    // Leading blanks are skipped and parsing stops at the first character that is no digit; text
    // that doesn't start with a number gives no value at all, which differs from 0.
    EXPECT_EQ(MergeFile::LeadingInteger(QStringLiteral("  12abc")), 12);
    EXPECT_EQ(MergeFile::LeadingInteger(QStringLiteral("-3")), -3);
    EXPECT_FALSE(MergeFile::LeadingInteger(QStringLiteral("x1")));
}

TEST_F(MergeFileRun, DecodesByByteOrderMarkThenUtf8ThenWindows1252) {
    const QString text = QStringLiteral("Name,City\r\nJos\u00e9,K\u00f6ln\r\n\u20ac uro,\u00c5\n");
    // QStringEncoder writes no byte order mark unless asked, so the UTF-16 case puts FF FE in
    // front itself.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The last case has single bytes such as E9 followed by a comma, which is not valid UTF-8, so
    // it can only come out right through the Windows-1252 fallback, where 80 is the euro sign.
    const Case cases[] = {
        {"utf16.csv", QByteArray("\xFF\xFE") + QByteArray(utf16.encode(text))},
        {"utf8bom.csv", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf8.csv", text.toUtf8()},
        {"ansi.csv", QByteArray("Name,City\r\nJos\xE9,K\xF6ln\r\n\x80 uro,\xC5\n")},
    };
    for (const Case& c : cases) {
        FakeLabelSources label;
        const QString path = Write(QString::fromUtf8(c.name), c.bytes);
        Field(label, 1, path, 0);
        Field(label, 2, path, 1);
        LabelDataRun run(label, {1, 2}, nullptr);
        EXPECT_EQ(UntilExhausted(run, {1, 2}), Lines({"Jos\u00e9|K\u00f6ln", "\u20ac uro|\u00c5"})) << c.name;
        const std::vector<ListItem> names = CFileSource::FillMergeFileFieldsList(path);
        ASSERT_EQ(names.size(), 2u) << c.name;
        EXPECT_EQ(names[1].text, QStringLiteral("City"));
        EXPECT_EQ(names[1].data, 1);
        EXPECT_TRUE(CFileSource::IsCsvFile(path)) << c.name;
    }
    // The length 6 is passed because the array would otherwise end at the first NUL of the
    // literal.
    EXPECT_FALSE(CFileSource::IsCsvFile(Write("bin.dat", QByteArray("PK\x03\x04\0\0", 6))));
    EXPECT_FALSE(CFileSource::IsCsvFile(Write("empty.csv", QByteArray())));
    EXPECT_FALSE(CFileSource::IsCsvFile(dir.filePath("none.csv")));
}

TEST_F(MergeFileRun, FieldsOfOneFileShareOneCursor) {
    const QString path = Write("parts.csv", "Part,Desc,Qty\n"
                                            "A1,\"Bolt, steel\",2\n"
                                            "B2,Nut\n"
                                            "C3,Washer,x\n");
    FakeLabelSources label;
    Field(label, 1, path, 0);
    Field(label, 2, path, 1);
    Field(label, 3, path, 2);
    // Another spelling of the same path reads the same cursor.
    Field(label, 4, path.toUpper(), 0, 3); // its start record is ignored: the first source decides
    // The formula takes its parts from the same instance: for the second record field 3 is
    // missing, so it gives "B2/" rather than the "2" of the record before.
    label.Add(5, std::make_unique<CFormulaDS>()).SetExpression(QStringLiteral("{1} + \"/\" + {3}"));
    LabelDataRun run(label, {1, 2, 3, 4, 5}, nullptr);
    EXPECT_EQ(UntilExhausted(run, {1, 2, 3, 4, 5}),
              Lines({"A1|Bolt, steel|2|A1|A1/2", "B2|Nut||B2|B2/", "C3|Washer|x|C3|C3/x"}));
    EXPECT_TRUE(run.IsExhausted());
    EXPECT_EQ(run.Value(1), QString()) << "an exhausted cursor gives empty fields";
}

TEST_F(MergeFileRun, RepeatTypesAndStartRecord) {
    const QString path = Write("repeat.csv", "Item,Copies\n"
                                             "a,2\n"
                                             "b,0\n"
                                             "c,3 boxes\n"
                                             "d,none\n");
    struct Case {
        int start;
        int repeatType;
        int repeatCount;
        int repeatField;
        std::vector<QString> expected;
    };
    // A repeat field of 2 uses its record twice and "3 boxes" three times by its leading integer;
    // 0 and "none" still use the record once. Start 0 takes the header line as data.
    const Case cases[] = {
        {1, CFileSource::kRepeatFixed, 1, -1, Lines({"a", "b", "c", "d"})},
        {1, CFileSource::kRepeatFixed, 2, -1, Lines({"a", "a", "b", "b", "c", "c", "d", "d"})},
        {3, CFileSource::kRepeatFixed, 0, -1, Lines({"c", "d"})}, // a count of 0 uses each record once
        {1, CFileSource::kRepeatFromField, 1, 1, Lines({"a", "a", "b", "c", "c", "c", "d"})},
        {1, CFileSource::kRepeatFromField, 1, 7, Lines({"a", "b", "c", "d"})}, // missing field: once
        {0, CFileSource::kRepeatFixed, 1, -1, Lines({"Item", "a", "b", "c", "d"})},
        {9, CFileSource::kRepeatFixed, 1, -1, Lines({})}, // past the end: exhausted at once
    };
    for (const Case& c : cases) {
        FakeLabelSources label;
        CFileSource& src = Field(label, 1, path, 0, c.start);
        src.SetRepeatType(c.repeatType);
        src.SetRepeatCount(c.repeatCount);
        src.SetRepeatFieldIndex(c.repeatField);
        LabelDataRun run(label, {1}, nullptr);
        EXPECT_EQ(UntilExhausted(run, {1}), c.expected) << c.start << "/" << c.repeatType << "/" << c.repeatCount;
    }
}

TEST_F(MergeFileRun, ScreenValueIsTheStartRecord) {
    const QString path = Write("screen.csv", "A,B\n1,2\n3,4\n");
    CFileSource src;
    // No run is involved here: the source reads its start record itself, and each setter shows in
    // the next call. Record 1 is "1,2", so field 1 gives "2"; an index past the last value or a
    // missing file gives an empty string.
    src.Create(1, path, QStringLiteral("B"), 1);
    EXPECT_EQ(src.GetCurrentData(), QStringLiteral("2"));
    src.SetStartRecord(2);
    EXPECT_EQ(src.GetCurrentData(), QStringLiteral("4"));
    src.SetFieldIndex(5);
    EXPECT_EQ(src.GetCurrentData(), QString());
    src.SetPath(dir.filePath("missing.csv"));
    EXPECT_EQ(src.GetCurrentData(), QString());
}

TEST_F(MergeFileRun, MissingFilesAreReplacedThroughTheHost) {
    const QString real = Write("real.csv", "A\nx\ny\n");
    const QString gone = dir.filePath("gone.csv");
    FakeLabelSources label;
    Field(label, 1, gone, 0);
    ScriptedHost host;
    host.replacement = real;
    LabelDataRun run(label, {1}, &host);
    EXPECT_EQ(UntilExhausted(run, {1}), Lines({"x", "y"}));
    // The host is asked once, though the run goes on to read two records from the replacement.
    EXPECT_EQ(host.missing, std::vector<QString>{gone});
    ASSERT_EQ(run.ReplacedMergeFiles().size(), 1u);
    EXPECT_EQ(run.ReplacedMergeFiles().at(gone), real);

    CFileSource alone;
    alone.Create(1, gone, QStringLiteral("A"), 0);
    EXPECT_EQ(alone.Prompt(&host), real);
    // A ScriptedHost without a replacement declines, and Prompt then returns an empty path.
    ScriptedHost declining;
    EXPECT_EQ(alone.Prompt(&declining), QString());

    FakeLabelSources unreadable;
    Field(unreadable, 1, gone, 0);
    // With no host to ask, the run is exhausted from the start and the failure is reported through
    // Errors().
    LabelDataRun noHost(unreadable, {1}, nullptr);
    EXPECT_TRUE(UntilExhausted(noHost, {1}).empty());
    EXPECT_FALSE(noHost.Errors().isEmpty());
}

} // namespace
