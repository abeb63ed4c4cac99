// Printing without a person to the PDF file printer through the loaded module: every label in its cell with
// its own data, serial numbers stepping and written back only after a print, the printer kept in the label.

#include "PrintModuleSupport.h"

#include "framework/core/printer_settings.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/objects/CBarCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Gives the first serial number among the label's sources. The reference points into the label and
// is valid only as long as the label lives. A label without one throws, which Google Test reports
// as a failure of the test.
CSerialNumber& SerialOf(CQVDLabel& label) {
    for (CDataSource* ds : label.GetAllDataSources())
        if (auto* serial = dynamic_cast<CSerialNumber*>(ds)) return *serial;
    throw std::logic_error("the label has no serial number");
}

// All decoded texts of the PDF's pages, rows first, empty cells left out.
std::vector<QString> DecodeAll(const QString& pdf) {
    // Leaving out empty cells loses the positions, so this suits checks of the sequence only. A
    // printed code that can't be read also comes back empty and makes the list shorter than
    // expected, so it doesn't go unnoticed.
    std::vector<QString> all;
    const int pages = PdfPageCount(pdf);
    for (int page = 1; page <= pages; ++page)
        for (const QString& text : DecodePage(pdf, page))
            if (!text.isEmpty()) all.push_back(text);
    return all;
}

// Gives each test a loaded module and a temporary folder of its own, which is removed with its
// files when the test ends. If either is unusable, the test body does not run.
class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
        ASSERT_TRUE(dir.isValid());
    }
    PrintModule module;
    QTemporaryDir dir;
};

} // namespace

TEST_F(PrintToPdf, EveryLabelPrintsInItsCellWithItsOwnNumber) {
    auto label = SheetLabel(SerialNumbers(1000));
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    SetPdfPrinter(*label, pdf);
    // 45 labels on sheets of 30 fill the first page and half of the second, which covers both the
    // page change and the cells left empty after the last label.
    PrintOptions options = OptionsFor(*label, 45);
    std::unique_ptr<ScanLabelInfo> result;
    // The options hold only a pointer to this local, and the print stores its scan result through
    // it, so result has to outlive the call.
    options.scanResult = &result;

    ASSERT_EQ(module.Print(*label, options, 0), 1);

    ASSERT_EQ(PdfPageCount(pdf), 2);
    const std::vector<QString> first = DecodePage(pdf, 1);
    const std::vector<QString> second = DecodePage(pdf, 2);
    ASSERT_EQ(first.size(), size_t(kLabelsPerPage));
    ASSERT_EQ(second.size(), size_t(kLabelsPerPage));
    for (int cell = 0; cell < kLabelsPerPage; ++cell) {
        EXPECT_EQ(first[size_t(cell)], QString::number(1000 + cell)) << "page 1, cell " << cell;
        // The numbers carry on across the page: cell 0 of page 2 shows 1030, cell 14 shows 1044,
        // and the rest is blank.
        const QString expected = cell < 15 ? QString::number(1030 + cell) : QString();
        EXPECT_EQ(second[size_t(cell)], expected) << "page 2, cell " << cell;
    }
    // The label keeps the printer it printed on, and the numbers go on after the last one printed.
    QString driver, device, output;
    label->GetPrinterName(driver, device, output);
    EXPECT_EQ(device, QString::fromUtf16(fw::kPdfPrinterName));
    EXPECT_EQ(output, pdf);
    const std::optional<fw::PrinterSettings> settings = fw::PrinterSettings::FromBlob(label->GetDevMode());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->printerName, device);
    // 1000 + 45: the start moves to the first number not yet used, so the next print repeats none.
    EXPECT_EQ(SerialOf(*label).start, 1045);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->GetNumPages(), 2);
    // One zero for each scan code: a sheet that prints as intended reports no errors.
    EXPECT_EQ(CountByCode(*result), std::vector<int>(kScanCodeCount, 0));
}

TEST_F(PrintToPdf, SerialNumbersStepByIncrementAndRepeat) {
    struct Case {
        qint64 start;
        qint64 increment;
        quint32 repeat;
    };
    // Covers a plain count, a larger step, counting down, and repeats. With {100, -1, 3} the
    // labels read 100, 100, 100, 99 and so on. The starts all differ, which matters because they
    // name the PDF files.
    const Case cases[] = {{1, 1, 1}, {500, 5, 1}, {100, -1, 3}, {7, 10, 4}};
    constexpr int kLabels = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", increment " << c.increment << ", repeat "
                                        << c.repeat);
        auto label = SheetLabel(SerialNumbers(c.start, c.increment, c.repeat));
        const QString pdf = dir.filePath(QStringLiteral("serial%1.pdf").arg(c.start));
        SetPdfPrinter(*label, pdf);
        PrintOptions options = OptionsFor(*label, kLabels);
        ASSERT_EQ(module.Print(*label, options, 0), 1);

        EXPECT_EQ(PdfPageCount(pdf), 4);
        std::vector<QString> expected;
        // Label i shows value number i / repeat, rounded down. The casts keep the arithmetic
        // signed, as repeat is unsigned and the increment can be negative.
        for (int i = 0; i < kLabels; ++i)
            expected.push_back(QString::number(c.start + qint64(i / int(c.repeat)) * c.increment));
        EXPECT_EQ(DecodeAll(pdf), expected);
        // Rounded up, because a value counts as used even if its repeats were cut short. For {100,
        // -1, 3} that is (100 + 2) / 3 = 34 values, so the next start is 100 - 34 = 66, although
        // 67 was printed only once. For {7, 10, 4} it is 25 values and a start of 257.
        const qint64 valuesUsed = (kLabels + c.repeat - 1) / c.repeat;
        EXPECT_EQ(SerialOf(*label).start, c.start + valuesUsed * c.increment);
    }
}

TEST_F(PrintToPdf, RelativeFileNamesAreTakenFromTheCurrentFolder) {
    auto label = SheetLabel(SerialNumbers(1));
    SetPdfPrinter(*label, QStringLiteral("relative.pdf"));
    PrintOptions options = OptionsFor(*label, 3);
    // The current folder belongs to the whole process. It is put back before the first check on
    // the print, since a failed ASSERT returns at once and would leave later tests in a folder
    // that is about to be deleted.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const int printed = module.Print(*label, options, 0);
    QDir::setCurrent(before);

    ASSERT_EQ(printed, 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("relative.pdf"))));
    QString driver, device, output;
    label->GetPrinterName(driver, device, output);
    EXPECT_EQ(output, QStringLiteral("relative.pdf")) << "the label keeps the name as it was given";
}

TEST_F(PrintToPdf, APrintThatCannotHappenChangesNothing) {
    struct Case {
        const char* name;
        QString device;
        QString output;
    };
    const Case cases[] = {
        {"no PDF file name", QString::fromUtf16(fw::kPdfPrinterName), QString()},
        {"folder missing", QString::fromUtf16(fw::kPdfPrinterName), QStringLiteral("/nonexistent-folder/x.pdf")},
        {"no such printer", QStringLiteral("No Such Printer 4711"), QString()},
    };
    // Driver "X", the foreign blob, orientation 2 and the skip actions are values set just for
    // this test, so that a failed print that resets or fills in any of them shows up below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = SheetLabel(SerialNumbers(40));
        label->SetPrinterName(QStringLiteral("X"), c.device, c.output);
        const QByteArray blob("not ours");
        label->SetDevMode(blob);
        PrintOptions options = OptionsFor(*label, 3);
        options.orientation = 2;
        options.actions.fill(kActionSkip);
        const PrintOptions before = options;

        EXPECT_EQ(module.Print(*label, options, 0), 0);

        QString driver, device, output;
        label->GetPrinterName(driver, device, output);
        EXPECT_EQ(driver, QStringLiteral("X"));
        EXPECT_EQ(device, c.device);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(label->GetDevMode(), blob);
        // No label was printed, so no number may be used up.
        EXPECT_EQ(SerialOf(*label).start, 40);
        EXPECT_EQ(options.orientation, before.orientation);
        EXPECT_EQ(options.actions, before.actions);
    }
}

TEST_F(PrintToPdf, ABarOfExactlyTheReadableWidthIsNotReported) {
    // 10 mils are 6 dots of the PDF's 600 dpi: as readable as the 10 mils asked for.
    auto label = SheetLabel(SerialNumbers(1));
    // Set on the label's bar codes before printing, as the resolution check depends on how wide
    // the narrowest bar comes out.
    for (CLabelObj* obj : label->GetAllLabelObjs())
        if (auto* bars = dynamic_cast<CBarCode*>(obj)) bars->density = 10.0;
    SetPdfPrinter(*label, dir.filePath(QStringLiteral("ten.pdf")));
    PrintOptions options = OptionsFor(*label, 3);
    options.minReadableResolution = 10.0;
    std::unique_ptr<ScanLabelInfo> result;
    options.scanResult = &result;
    ASSERT_EQ(module.Print(*label, options, 0), 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(CountByCode(*result)[kScanUnreadableBarCode], 0);

    // The same label is printed again with only the limit raised. Bars of 10 mils now fall short
    // of 10.5, and the report counts each bar code: three labels, three errors.
    options.minReadableResolution = 10.5;
    ASSERT_EQ(module.Print(*label, options, 0), 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(CountByCode(*result)[kScanUnreadableBarCode], 3);
}

TEST_F(PrintToPdf, ThePaperIsTheLabelPageTurnedByThePrintOrientation) {
    struct Case {
        int orientation;
        const char* pageSize; // as pdfinfo gives it, in points
    };
    // A Letter page is 8.5 x 11 inches, at 72 points an inch 612 x 792. Odd quarter turns swap the
    // sides. Orientations 0 and 2 give the same paper size, as do 1 and 3, so only the decoded
    // cells tell them apart.
    const Case cases[] = {{0, "612 x 792"}, {1, "792 x 612"}, {2, "612 x 792"}, {3, "792 x 612"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        auto label = SheetLabel(SerialNumbers(300));
        const QString pdf = dir.filePath(QStringLiteral("turned%1.pdf").arg(c.orientation));
        SetPdfPrinter(*label, pdf);
        PrintOptions options = OptionsFor(*label, kLabelsPerPage);
        options.orientation = c.orientation;
        ASSERT_EQ(module.Print(*label, options, 0), 1);
        EXPECT_EQ(options.orientation, c.orientation);

        const std::optional<QByteArray> info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info);
        // Compares the text that pdfinfo prints, including the spaces that line up its columns.
        EXPECT_TRUE(info->contains(QByteArray("Page size:       ") + c.pageSize)) << info->constData();
        // Turned back, every label is in its cell.
        const std::vector<QString> cells = DecodeTurnedPage(pdf, 1, c.orientation);
        ASSERT_EQ(cells.size(), size_t(kLabelsPerPage));
        for (int cell = 0; cell < kLabelsPerPage; ++cell)
            EXPECT_EQ(cells[size_t(cell)], QString::number(300 + cell)) << "cell " << cell;
    }
}

TEST_F(PrintToPdf, AMergeFileThatIsGoneGivesNothingAndSaysWhy) {
    auto field = std::make_unique<CFileSource>();
    field->Create(0, dir.filePath(QStringLiteral("gone.csv")), QStringLiteral("code"), 0);
    field->SetStartRecord(1);
    auto label = SheetLabel(std::move(field));
    const QString pdf = dir.filePath(QStringLiteral("nothing.pdf"));
    SetPdfPrinter(*label, pdf);
    PrintOptions options = OptionsFor(*label, -1);
    options.flagE = 1;

    // Without a person to ask, the reason goes to standard error. The capture covers just the
    // print and is ended before the first check, since an ASSERT that returned in between would
    // leave it running.
    testing::internal::CaptureStderr();
    const int printed = module.Print(*label, options, 0);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The message has to name the file, or nobody could tell which one is missing.
    EXPECT_NE(said.find("gone.csv"), std::string::npos) << said;
}

// The PDF file gets the access a file written in its place would get: a file being replaced keeps its own,
// a new one what the process's file mode mask allows.
TEST_F(PrintToPdf, ThePdfFileKeepsTheAccessItHadOrGetsTheMasksAccess) {
    struct Case {
        const char* name;
        // Without a value, no file exists at the path before the print.
        std::optional<QFile::Permissions> existing;
        mode_t mask;
        QFile::Permissions expected;
    };
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    constexpr QFile::Permissions kOwnerReadOnly = QFile::ReadOwner;
    // The masks are octal. A new file starts from 0666: mask 022 leaves 0644, which is read and
    // write for the owner and read for everyone else, and 077 leaves 0600. For the replaced files
    // the mask is 022 as well, so a print that ignored their old access would end with 0644 and
    // fail.
    const Case cases[] = {
        {"private file replaced", kOwnerOnly, 022, kOwnerOnly},
        {"read-only file replaced", kOwnerReadOnly, 022, kOwnerReadOnly},
        {"new file, private mask", std::nullopt, 077, kOwnerOnly},
        {"new file, usual mask", std::nullopt, 022, kOwnerOnly | QFile::ReadGroup | QFile::ReadOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        if (c.existing) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            // Set after the file is closed. In the second case the file can't be opened for
            // writing any more, yet the print is expected to replace it.
            ASSERT_TRUE(QFile::setPermissions(pdf, *c.existing));
        }
        auto label = SheetLabel(SerialNumbers(1));
        SetPdfPrinter(*label, pdf);
        PrintOptions options = OptionsFor(*label, 1);
        // The mask belongs to the whole process, so it is changed only around the print and put
        // back before the ASSERT, which could leave the function. The result is kept in a variable
        // for the same reason.
        const mode_t before = ::umask(c.mask);
        const int printed = module.Print(*label, options, 0);
        ::umask(before);
        ASSERT_EQ(printed, 1);
        // Qt can also report flags for the current user, which have no mode bit of their own, so
        // only the nine owner, group and other bits are compared.
        const QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFile::permissions(pdf) & kModeBits, c.expected);
        // The files made beforehand are empty, so a page count above zero shows that the PDF
        // really took their place.
        EXPECT_GT(PdfPageCount(pdf), 0);
    }
}
