// The real printer path: a label printed without a person to the CUPS queue "PDF" (the cups-pdf backend,
// which CI sets up) comes out as a PDF in cups-pdf's output folder with every bar code readable in its cell.
// Skipped where no such queue exists.

#include "PrintModuleSupport.h"

#include "tests/support/pdf/CupsPdfOutput.h"


#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QSet>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

using testsupport::kCupsPdfQueue;
constexpr int kWaitMs = 90000;

// The jobs the queue has had (finished ones included), as CUPS lists them.
int JobCount() {
    const std::optional<QByteArray> jobs =
        RunTool(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), QString::fromLatin1(kCupsPdfQueue)});
    return jobs ? int(jobs->count('\n')) : -1;
}

} // namespace

TEST(CupsPrint, LabelsComeOutOfTheCupsPdfQueue) {
    if (QPrinterInfo::printerInfo(QString::fromLatin1(kCupsPdfQueue)).isNull())
        GTEST_SKIP() << "no CUPS queue \"PDF\": start cupsd and add it with "
                        "lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E";
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    const QStringList folders = testsupport::CupsPdfOutputFolders();
    const QSet<QString> before = testsupport::PdfFilesIn(folders);

    auto label = SheetLabel(SerialNumbers(2000));
    // The output file of a "PDF file" printer chosen earlier: no part of a print to a queue.
    label->SetPrinterName(QStringLiteral("CUPS"), QString::fromLatin1(kCupsPdfQueue), QStringLiteral("/tmp/shop.pdf"));
    PrintOptions options = OptionsFor(*label, kLabelsPerPage);
    ASSERT_EQ(module.Print(*label, options, 0), 1);

    const QString pdf = testsupport::WaitForNewPdf(folders, before, kWaitMs);
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote nothing into " << qPrintable(folders.join(QLatin1String(", ")));
    // cups-pdf names its file after the job.
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QLatin1String("QuorviStudio"))) << qPrintable(pdf);
    const std::vector<QString> cells = DecodePage(pdf, 1);
    QFile::remove(pdf);
    ASSERT_EQ(cells.size(), size_t(kLabelsPerPage));
    for (int cell = 0; cell < kLabelsPerPage; ++cell)
        EXPECT_EQ(cells[size_t(cell)], QString::number(2000 + cell)) << "cell " << cell;
    QString driver, device, output;
    label->GetPrinterName(driver, device, output);
    EXPECT_EQ(device, QString::fromLatin1(kCupsPdfQueue));
    EXPECT_EQ(output, QString());
}

// A print cancelled part way sends the printer nothing: the labels drawn so far would come out while their
// serial numbers stay where they were, and the next print would repeat them.
TEST(CupsPrint, ACancelledPrintSendsNoJob) {
    if (QPrinterInfo::printerInfo(QString::fromLatin1(kCupsPdfQueue)).isNull()) GTEST_SKIP() << "no CUPS queue \"PDF\"";
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    const int before = JobCount();
    ASSERT_GE(before, 0) << "lpstat answers";

    auto label = SheetLabel(SerialNumbers(1));
    label->SetPrinterName(QStringLiteral("CUPS"), QString::fromLatin1(kCupsPdfQueue), QString());
    PrintOptions options = OptionsFor(*label, 300000);
    options.flagP = 1;
    bool cancelled = false;
    CancelTheProgressDialog(cancelled);

    EXPECT_EQ(module.Print(*label, options, 1), 0);

    EXPECT_TRUE(cancelled) << "the progress dialog was there to cancel";
    EXPECT_EQ(JobCount(), before);
}
