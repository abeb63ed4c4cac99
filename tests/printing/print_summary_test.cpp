// The print summary report: its fixed-width layout, the texts per error and object kind, the file's life
// and the viewer started with the report as one argument.

#include "tests/support/TimerTurns.h"

#include "datasources/FormulaErrorText.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/run/ScanInvalidBarCodeError.h"
#include "qvd32/run/ScanInvalidFormulaError.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "qvd32/run/ScanLowResBarCodeError.h"
#include "view/print/TPrintSummary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The column titles are padded to the same widths that Row uses, 7 + 22 + 20 + 23 + 8 = 80
// characters, which is also the length of the dashed rule below.
const QString kHeads = QStringLiteral(" R  C  Field Name            Field Type          Warning Type           Summary \n");
const QString kRule = QString(80, QLatin1Char('-')) + QLatin1Char('\n');

// Reads the file back from disk through the path the summary reports, so the tests compare what
// was really written and not a string held in memory.
QString ReadReport(const TPrintSummary& summary) {
    QFile file(summary.GetPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// The report without its two header lines (the second holds the time of writing).
QString Body(const QString& report) {
    // The two header lines are checked here, the time by its pattern since its value changes from
    // run to run; the rest is joined again so that callers can compare it as one exact string.
    const QStringList lines = report.split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("\t\t\t\tPrint Summary"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\t\t\t\t\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();
    return lines.mid(2).join(QLatin1Char('\n'));
}

// One entry line: label cell 7, field name 22, field type 20, warning 23, summary 8 characters at least.
QString Row(const QString& cell, const QString& name, const QString& kind, const QString& warning,
            const QString& summary) {
    // leftJustified pads but does not cut, so a text longer than its column keeps its full length
    // and shifts what follows.
    return cell.leftJustified(7) + name.leftJustified(22) + kind.leftJustified(20) + warning.leftJustified(23) +
           summary.leftJustified(8) + QLatin1Char('\n');
}

// A value or note line under an entry.
QString Extra(const QString& text) {
    // The seven blanks are the width of the label cell, which puts the text under the field name.
    return QString(7, QLatin1Char(' ')) + text.leftJustified(22) + QLatin1Char('\n');
}

// Page numbers start at 1, and the number comes after the column titles and the rule, directly
// before the first entry.
QString PageHead(int page) {
    return QStringLiteral("Label (Row, Column)\n") + kHeads + kRule + QStringLiteral("Page %1\n").arg(page);
}

ScanObjError::ObjectInfo Object(const QString& name, int type, int id, const QString& data) {
    return {name, type, id, data};
}

class PrintSummaryTest : public ::testing::Test {
protected:
    // The ids that AddObject returns are kept because the scan errors name their object by id, and
    // the report looks the object up in this label to tell its kind.
    void SetUp() override {
        code39Id = label.AddObject(CObjectFactory::CreateLabelObj(0x0301));
        roundedId = label.AddObject(CObjectFactory::CreateLabelObj(0x0404));
        rectangleId = label.AddObject(CObjectFactory::CreateLabelObj(0x0403));
    }
    CQVDLabel label;
    int code39Id = 0;
    int roundedId = 0;
    int rectangleId = 0;
};

// Pages without entries still get their full heading, and a blank line closes each page, the last
// one included.
TEST_F(PrintSummaryTest, AScanWithoutErrorsGivesTheHeadingOfEveryPage) {
    ScanLabelInfo info;
    info.AddPage();
    info.AddPage();
    TPrintSummary summary;
    ASSERT_TRUE(summary.Write(&info, &label));
    EXPECT_EQ(Body(ReadReport(summary)), PageHead(1) + QStringLiteral("\n") + PageHead(2) + QStringLiteral("\n"));
}

TEST_F(PrintSummaryTest, EntriesCarryTheirTextsInFixedColumns) {
    ScanLabelInfo info;
    auto& page = info.AddPage();
    // The arguments are the error code, the row and the column: 5 at row 2, column 3 becomes the
    // cell " 2, 3 " with the text "Blank Label". This error has no object, so its name and type
    // columns stay blank.
    page.push_back(std::make_unique<ScanError>(5, 2, 3));
    // The type passed is the general 0x0300, while the object was created as 0x0301; the "Code 39"
    // in the expected row therefore has to come from the object with this id. The width 0.254 is
    // printed with two decimals, as "0.25 mm".
    page.push_back(std::make_unique<ScanLowResBarCodeError>(1, 1, Object("Part", 0x0300, code39Id, "123"), 0.254));
    page.push_back(std::make_unique<ScanInvalidBarCodeError>(1, 2, Object("Lot", 0x0300, code39Id, "ab"), 0));
    // No object has to be found for type 0x0100, so id 0 still gives "Text". The empty data leaves
    // out the "Value:" line, and formula error 9 supplies the note.
    page.push_back(std::make_unique<ScanInvalidFormulaError>(3, 1, Object("Sum", 0x0100, 0, ""), 9));
    // The name has 28 characters for a column of 22, so the type follows it without a gap and the
    // rest of the line moves 6 places to the right.
    page.push_back(std::make_unique<ScanObjError>(0, 4, 4, Object("A field name over twenty-two", 0x0400,
                                                                  roundedId, "")));
    page.push_back(std::make_unique<ScanObjError>(4, 4, 5, Object("", 0x0400, rectangleId, "")));
    TPrintSummary summary;
    ASSERT_TRUE(summary.Write(&info, &label));

    const QString hint = QStringLiteral("Code 39 valid characters are: Upper case (A-Z) Numbers (0-9) Special "
                                        "Characters (Space-.$/+%).");
    const QString expected =
        PageHead(1) + Row(" 2, 3 ", "", "", "Blank Label", "") +
        Row(" 1, 1 ", "Part", "Code 39", "Unreadable Bar Code", "0.25 mm") + Extra("Value:  123") +
        Row(" 1, 2 ", "Lot", "Code 39", "Invalid Bar Code", "") + Extra("Value:  ab") + Extra("Note:  " + hint) +
        Row(" 3, 1 ", "Sum", "Text", "Invalid Formula", "") +
        Extra("Note:  Error in Month() function,Date Expression expected") +
        Row(" 4, 4 ", "A field name over twenty-two", "Rounded Rectangle", "Clipped", "") +
        Row(" 4, 5 ", "", "Rectangle", "Empty Object", "") + QStringLiteral("\n");
    // A name longer than its column pushes the rest to the right.
    EXPECT_TRUE(expected.contains(QStringLiteral(" 4, 4  A field name over twenty-twoRounded Rectangle")));
    EXPECT_EQ(Body(ReadReport(summary)), expected);
}

TEST(PrintSummaryTexts, KindsAndCodesOutsideTheTablesHaveNoText) {
    CQVDLabel label;
    EXPECT_EQ(TPrintSummary::ErrorText(8), QString());
    EXPECT_EQ(TPrintSummary::ErrorText(-1), QString());
    EXPECT_EQ(TPrintSummary::ObjectKindText(0x0600, &label, 1), QString());
    EXPECT_EQ(TPrintSummary::ObjectKindText(0x0300, &label, 99), QString()); // no such object
    // A picture is named from its type alone, so the unknown id 99 does no harm here, unlike for
    // the bar code type above.
    EXPECT_EQ(TPrintSummary::ObjectKindText(0x0500, &label, 99), QStringLiteral("Picture"));
}

TEST(FormulaErrorTexts, CodesMapToTheirMessagesAndGapsLeaveTheText) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {1, "Invalid math operation"},
        {9, "Error in Month() function,Date Expression expected"},
        {10, "Error in Year() function.Date Expression expected"},
        {15, "Error in Str() function. Expression used not valid"},
        {18, "unchanged"},
        {19, "unchanged"},
        {0, "unchanged"},
        {28, "unchanged"},
        {26, "Not a valid integer value"},
        {27, "Expression should evaluate to a string"},
    };
    for (const Case& c : cases) {
        // The text starts afresh for each case, so a code without a message, such as 18 or 28,
        // must leave exactly this word and cannot pass with the message of the case before.
        QString text = QStringLiteral("unchanged");
        GetFormulaErrorText(c.code, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.code;
    }
}

TEST(PrintSummaryFile, TheReportDisappearsWithItsWriter) {
    QString path;
    {
        TPrintSummary summary;
        // The path is copied out because the summary is gone when the last check runs. The file
        // already exists after construction, before any Write.
        path = summary.GetPath();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("QVD")));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PrintSummaryFile, AReportThatCannotBeWrittenFails) {
    TPrintSummary summary;
    // The file made by the constructor has to go first, since mkpath cannot create a folder where
    // a file of that name stands.
    QFile::remove(summary.GetPath());
    ASSERT_TRUE(QDir().mkpath(summary.GetPath())); // a folder where the file should be
    ScanLabelInfo info;
    EXPECT_FALSE(summary.Write(&info, nullptr));
    // The folder is the test's own, so it is taken away while the summary can still tell its path.
    QDir().rmdir(summary.GetPath());
}

TEST(PrintSummaryViewer, TheReportPathIsOneArgumentOfTheViewer) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("viewer.sh"));
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes the argument count and then each argument, with a bar after each one.
        // It writes to a side file and renames it, so once the record exists it is complete and
        // the wait below cannot read half of it.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                       .arg(record)
                       .toUtf8());
    }
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    TPrintSummary summary;
    summary.SetViewer(script);
    ASSERT_TRUE(summary.Show());
    // The viewer runs on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, testsupport::kSafetyNetMs));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A count of 1 shows that the path arrived whole; had it been split at a space, the count
    // would be higher and more bars would follow.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("1|%1|").arg(summary.GetPath()));

    // A viewer that cannot be started must be reported by Show itself, as there is no record to
    // wait for.
    summary.SetViewer(dir.filePath(QStringLiteral("no such viewer")));
    EXPECT_FALSE(summary.Show());
}

} // namespace
