// A big print on several threads prints its page ranges side by side and joins them into one well-formed
// file: the labels, their data and their cells are those of one run, serial numbers go on across the ranges'
// boundaries, a merge (read as a stream, records quoted over line breaks) ends on the same last page, the
// scan reports the same problems on the same pages, and a signal in the middle stops every range and leaves
// nothing behind.

#include "PrintModuleSupport.h"

#include "framework/ui/run_end.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CSerialNumber.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using namespace printtest;

namespace {

// Threads for the print in ranges: more ranges than the machine has cores still print correctly.
constexpr int kRangeThreads = 3;

// What a printed PDF shows: each page's decoded bar codes (rows first) and its text as pdftotext lays it out.
struct PrintedSheets {
    std::vector<std::vector<QString>> codes;
    QStringList texts;
};

PrintedSheets ReadSheets(const QString& pdf) {
    PrintedSheets sheets;
    const int pages = PdfPageCount(pdf);
    for (int page = 1; page <= pages; ++page) {
        sheets.codes.push_back(DecodePage(pdf, page));
        const QString n = QString::number(page);
        const auto text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                                QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
        sheets.texts << (text ? QString::fromUtf8(*text) : QString());
    }
    return sheets;
}

std::vector<int> ErrorPages(const ScanLabelInfo& info) {
    std::vector<int> pages;
    for (int page = 0; page < info.GetNumPages(); ++page)
        for (const ScanError* error : info.GetErrors(page))
            pages.push_back(page * 1000 + error->GetLabelRow() * 10 + error->GetLabelCol());
    return pages;
}

// What pdfinfo says is wrong with a file (a cross-reference entry off its object, an object it cannot
// find); nothing for a well-formed file.
QByteArray PdfComplaints(const QString& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(60000)) return "pdfinfo did not finish";
    return pdfinfo.readAllStandardError();
}

qint64 SerialStartOf(CQVDLabel& label) {
    for (CDataSource* ds : label.GetAllDataSources())
        if (auto* serial = dynamic_cast<CSerialNumber*>(ds)) return serial->start;
    return -1;
}

class PrintInRanges : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { qunsetenv("QUORVI_PRINT_THREADS"); }

    // Prints the label to name.pdf in the test folder on that many threads; the scan result through result.
    QString PrintOn(int threads, CQVDLabel& label, PrintOptions options, const QString& name,
                    std::unique_ptr<ScanLabelInfo>* result = nullptr) {
        const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
        SetPdfPrinter(label, pdf);
        options.scanResult = result;
        qputenv("QUORVI_PRINT_THREADS", QByteArray::number(threads));
        EXPECT_EQ(module.Print(label, options, 0), 1) << qPrintable(name);
        return pdf;
    }

    PrintModule module;
    QTemporaryDir dir;
};

TEST_F(PrintInRanges, SerialNumbersGoOnAcrossTheRangesAsInOneRun) {
    // Every number twice, from the fourth cell of the first page: 13 pages, the ranges' boundaries fall
    // inside a number's repeat.
    constexpr int kQuantity = 380, kStartCell = 3;
    constexpr qint64 kStart = 5000, kStep = 7;
    std::vector<QString> expected(kStartCell);
    for (int i = 0; i < kQuantity; ++i)
        expected.push_back(QString::number(kStart + (i / 2) * kStep));
    expected.resize((expected.size() + kLabelsPerPage - 1) / kLabelsPerPage * kLabelsPerPage);

    PrintedSheets sheets[2];
    qint64 writtenBack[2] = {};
    for (const int threads : {1, kRangeThreads}) {
        auto label = SheetLabel(SerialNumbers(kStart, kStep, 2));
        PrintOptions options = OptionsFor(*label, kQuantity);
        options.startRow = 1; // the second row's first cell: cell 3
        const QString pdf = PrintOn(threads, *label, options, QStringLiteral("serials%1").arg(threads));
        PrintedSheets& read = sheets[threads == 1 ? 0 : 1];
        read = ReadSheets(pdf);
        EXPECT_EQ(PdfComplaints(pdf).toStdString(), "") << threads << " threads";
        writtenBack[threads == 1 ? 0 : 1] = SerialStartOf(*label);
    }

    ASSERT_EQ(sheets[0].codes.size(), expected.size() / kLabelsPerPage);
    std::vector<QString> printed;
    for (const auto& page : sheets[1].codes)
        printed.insert(printed.end(), page.begin(), page.end());
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(sheets[1].codes, sheets[0].codes);
    EXPECT_EQ(sheets[1].texts, sheets[0].texts);
    EXPECT_EQ(writtenBack[0], kStart + kQuantity / 2 * kStep);
    EXPECT_EQ(writtenBack[1], writtenBack[0]);
}

TEST_F(PrintInRanges, AMergeEndsOnTheSameLastPageWithTheSameProblems) {
    // 400 records (one without a name): 13 full pages and 10 labels on the last. Each record's note (not
    // printed) is quoted over a line break, so every range starts reading the file inside such records.
    constexpr int kRecords = 400, kNoName = 205;
    const QString csv = dir.filePath(QStringLiteral("records.csv"));
    {
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "code,name,note\r\n";
        for (int i = 0; i < kRecords; ++i)
            text += QByteArray::number(700000 + i) +
                    (i == kNoName ? QByteArray(",") : ",Lot " + QByteArray::number(i)) + ",\"packed " +
                    QByteArray::number(i) + "\r\n700000,Lot 0\"\r\n";
        file.write(text);
    }
    auto field = [&](const QString& name, int index) {
        auto source = std::make_unique<CFileSource>();
        source->Create(0, csv, name, index);
        source->SetStartRecord(1);
        return source;
    };

    PrintedSheets sheets[2];
    std::unique_ptr<ScanLabelInfo> results[2];
    for (const int threads : {1, kRangeThreads}) {
        auto label = SheetLabel(field(QStringLiteral("code"), 0), field(QStringLiteral("name"), 1));
        PrintOptions options = OptionsFor(*label, -1);
        options.flagE = 1; // until the records end
        const int i = threads == 1 ? 0 : 1;
        sheets[i] = ReadSheets(PrintOn(threads, *label, options, QStringLiteral("merge%1").arg(threads), &results[i]));
    }

    ASSERT_EQ(sheets[1].codes.size(), size_t(14));
    const std::vector<QString>& last = sheets[1].codes.back();
    for (int cell = 0; cell < kLabelsPerPage; ++cell)
        EXPECT_EQ(last[size_t(cell)], cell < 10 ? QString::number(700390 + cell) : QString()) << "cell " << cell;
    EXPECT_TRUE(sheets[1].texts.back().contains(QStringLiteral("Lot 399")));
    EXPECT_EQ(sheets[1].codes, sheets[0].codes);
    EXPECT_EQ(sheets[1].texts, sheets[0].texts);
    ASSERT_TRUE(results[0] && results[1]);
    EXPECT_EQ(results[1]->GetNumPages(), 14);
    EXPECT_EQ(ErrorPages(*results[1]), ErrorPages(*results[0]));
    // The record without a name: page 7, row 9, column 2.
    EXPECT_EQ(ErrorPages(*results[1]), std::vector<int>{6000 + 9 * 10 + 2});
}

TEST_F(PrintInRanges, EveryRangeTurnsThePaperAsOneRunDoes) {
    // A quarter turn: the parts' pages are landscape Letter like the single run's, each label in its cell.
    constexpr int kPages = 10, kStart = 800;
    auto label = SheetLabel(SerialNumbers(kStart));
    PrintOptions options = OptionsFor(*label, kPages * kLabelsPerPage);
    options.orientation = 1;
    const QString pdf = PrintOn(kRangeThreads, *label, options, QStringLiteral("turned"));

    ASSERT_EQ(PdfPageCount(pdf), kPages);
    const std::optional<QByteArray> info =
        RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QString::number(kPages), pdf});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->count("792 x 612 pts (letter)"), kPages) << info->constData();
    for (const int page : {1, kPages}) {
        SCOPED_TRACE(page);
        const std::vector<QString> cells = DecodeTurnedPage(pdf, page, options.orientation);
        ASSERT_EQ(cells.size(), size_t(kLabelsPerPage));
        for (int cell = 0; cell < kLabelsPerPage; ++cell)
            EXPECT_EQ(cells[size_t(cell)], QString::number(kStart + (page - 1) * kLabelsPerPage + cell));
    }
}

TEST_F(PrintInRanges, ASignalInTheMiddleStopsEveryRangeAndLeavesNothing) {
    auto label = SheetLabel(SerialNumbers(1));
    const QString pdf = dir.filePath(QStringLiteral("stopped.pdf"));
    const QByteArray earlierPrint = "%PDF-1.4 an earlier print\n";
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(earlierPrint);
    }
    SetPdfPrinter(*label, pdf);
    PrintOptions options = OptionsFor(*label, 300000);
    options.flagP = 1;
    qputenv("QUORVI_PRINT_THREADS", QByteArray::number(kRangeThreads));

    // The signal comes once a range's part holds some pages.
    std::atomic<bool> stop{false}, noted{false};
    std::thread signaller([&] {
        const QDeadlineTimer safety(120000);
        while (!stop && !safety.hasExpired()) {
            for (const QFileInfo& file :
                 QDir(dir.path()).entryInfoList({QStringLiteral(".print-part.*.pdf")}, QDir::Files | QDir::Hidden)) {
                if (file.size() < 100000) continue;
                fw::NoteTerminationSignal(SIGTERM);
                noted = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a poll of the folder
        }
    });
    const int printed = module.Print(*label, options, 0);
    stop = true;
    signaller.join();
    fw::ClearTerminationSignal();

    EXPECT_TRUE(noted) << "the ranges were printing when the signal came";
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("stopped.pdf")});
    QFile target(pdf);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), earlierPrint);
    EXPECT_EQ(SerialStartOf(*label), 1);
}

} // namespace
