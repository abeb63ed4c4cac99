// The program itself, started as a script starts it, prints a merged sheet to the CUPS queue "PDF" (the cups-pdf
// backend that the install step sets up): the PDF that cups-pdf writes holds every label's bar code in its cell.
// Skipped where no such queue exists.

#include "ProgramSandbox.h"
#include "SampleLabel.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/printer_settings.h"
#include "qvd32/label/CQVDLabel.h"
#include "tests/support/pdf/CupsPdfOutput.h"
#include "tests/support/pdf/PdfPages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QRect>
#include <gtest/gtest.h>

using namespace printtest;
using namespace testsupport;

namespace {

constexpr int kCupsPageDpi = 300;
// Printing is asynchronous: the program can end before the queue's backend has written the PDF, so
// the test waits up to 90 seconds for it.
constexpr int kCupsWaitMs = 90000;

TEST(CupsProgramPrint, AScriptPrintsASheetThroughTheCupsPdfQueue) {
    const QString queue = QString::fromLatin1(kCupsPdfQueue);
    if (QPrinterInfo::printerInfo(queue).isNull())
        GTEST_SKIP() << "no CUPS queue \"PDF\": tools/printer-queue.sh starts cupsd and adds it";
    ProgramSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare());
    const QDir work(sandbox.Work());
    // Exactly one page of records, so page 1 holds every label.
    ASSERT_TRUE(WriteSampleCsv(work.filePath(QStringLiteral("records.csv")), kSampleLabelsPerPage));
    {
        CQuorviID32Doc doc;
        BuildSampleLabel(doc, QStringLiteral("records.csv"), QString());
        CQVDLabel& label = doc.GetLabel();
        // Only the printer name in the label's stored settings is replaced; the rest goes back as
        // it was read. The queue is then set in both places where the label keeps it, the settings
        // blob and the printer name.
        std::optional<fw::PrinterSettings> settings = fw::PrinterSettings::FromBlob(label.GetDevMode());
        ASSERT_TRUE(settings);
        settings->printerName = queue;
        label.SetDevMode(settings->ToBlob());
        label.SetPrinterName(QStringLiteral("CUPS"), queue, QString());
        ASSERT_TRUE(doc.SaveToFile(work.filePath(QStringLiteral("sheet.qvl"))));
    }
    const QStringList folders = CupsPdfOutputFolders();
    // Must be taken before the program runs, or the new PDF would count as one that was already
    // there.
    const QSet<QString> before = PdfFilesIn(folders);

    const ProgramResult result =
        sandbox.Run(work.path(), {QStringLiteral("sheet.qvl"), QStringLiteral("/P30"), QStringLiteral("/E")});

    ASSERT_TRUE(result.endedByItself) << result.errors.toStdString();
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QString pdf = WaitForNewPdf(folders, before, kCupsWaitMs);
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing into " << folders.join(QLatin1String(", ")).toStdString();
    const QImage page = PdfPage(pdf, 1, kCupsPageDpi);
    // The page is already in memory, so the file is removed before any check that could end the
    // test early.
    QFile::remove(pdf);
    ASSERT_FALSE(page.isNull());
    for (int row = 0; row < kSampleDown; ++row) {
        for (int column = 0; column < kSampleAcross; ++column) {
            const CellRect r = SampleCell(column, row, kCupsPageDpi);
            // Records fill the sheet row by row: with 3 columns, row 2, column 1 would hold code 2
            // * 3 + 1 = 7. Decoding just the cell's rectangle makes a displaced label fail too.
            EXPECT_EQ(DecodeCode128(page, QRect(r.x, r.y, r.width, r.height)),
                      SampleCode(row * kSampleAcross + column))
                << "column " << column << ", row " << row;
        }
    }
}

} // namespace
