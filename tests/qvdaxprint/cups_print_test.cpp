// The real printer path: a label printed without a person to the CUPS queue "PDF" (the cups-pdf backend,
// which CI sets up) comes out as a PDF in cups-pdf's output folder with every bar code readable in its cell.
// Skipped where no such queue exists.

#include "PrintModuleSupport.h"

#include "qvd32/data/CSerialNumber.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

constexpr char kQueue[] = "PDF";
constexpr int kWaitMs = 90000;

// Where cups-pdf writes: its configured "Out" folder for this user, and the folder of anonymous jobs.
QStringList OutputFolders() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QLatin1String("Out ")) || line.startsWith(QLatin1String("Out\t")))
                out = line.mid(4).trimmed();
        }
    }
    out.replace(QLatin1String("${HOME}"), QDir::homePath());
    out.replace(QLatin1String("${USER}"), qEnvironmentVariable("USER", QStringLiteral("root")));
    return {out, QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
}

QSet<QString> PdfFiles(const QStringList& folders) {
    QSet<QString> files;
    for (const QString& folder : folders)
        for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files.insert(info.absoluteFilePath());
    return files;
}

// The first PDF that was not there before, once cups-pdf has finished writing it.
QString WaitForNewPdf(const QStringList& folders, const QSet<QString>& before) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kWaitMs) {
        for (const QString& file : PdfFiles(folders)) {
            if (before.contains(file)) continue;
            const qint64 size = QFileInfo(file).size();
            QThread::msleep(500);
            if (size > 0 && QFileInfo(file).size() == size && PdfPageCount(file) > 0) return file;
        }
        QThread::msleep(250);
    }
    return QString();
}

// The jobs the queue has had (finished ones included), as CUPS lists them.
int JobCount() {
    const std::optional<QByteArray> jobs =
        RunTool(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), QString::fromLatin1(kQueue)});
    return jobs ? int(jobs->count('\n')) : -1;
}

} // namespace

TEST(CupsPrint, LabelsComeOutOfTheCupsPdfQueue) {
    if (QPrinterInfo::printerInfo(QString::fromLatin1(kQueue)).isNull())
        GTEST_SKIP() << "no CUPS queue \"PDF\": start cupsd and add it with "
                        "lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E";
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    const QStringList folders = OutputFolders();
    const QSet<QString> before = PdfFiles(folders);

    auto serial = std::make_unique<CSerialNumber>();
    serial->SetMask(QString());
    serial->start = 2000;
    serial->Refresh();
    auto label = SheetLabel(std::move(serial));
    label->SetPrinterName(QStringLiteral("CUPS"), QString::fromLatin1(kQueue), QString());
    PrintOptions options = OptionsFor(*label, kLabelsPerPage);
    ASSERT_EQ(module.Print(*label, options, 0), 1);

    const QString pdf = WaitForNewPdf(folders, before);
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
    EXPECT_EQ(device, QString::fromLatin1(kQueue));
}

// A print cancelled part way sends the printer nothing: the labels drawn so far would come out while their
// serial numbers stay where they were, and the next print would repeat them.
TEST(CupsPrint, ACancelledPrintSendsNoJob) {
    if (QPrinterInfo::printerInfo(QString::fromLatin1(kQueue)).isNull()) GTEST_SKIP() << "no CUPS queue \"PDF\"";
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    const int before = JobCount();
    ASSERT_GE(before, 0) << "lpstat answers";

    auto serial = std::make_unique<CSerialNumber>();
    serial->SetMask(QString());
    serial->start = 1;
    serial->Refresh();
    auto label = SheetLabel(std::move(serial));
    label->SetPrinterName(QStringLiteral("CUPS"), QString::fromLatin1(kQueue), QString());
    PrintOptions options = OptionsFor(*label, 300000);
    options.flagP = 1;
    bool cancelled = false;
    CancelTheProgressDialog(cancelled);

    EXPECT_EQ(module.Print(*label, options, 1), 0);

    EXPECT_TRUE(cancelled) << "the progress dialog was there to cancel";
    EXPECT_EQ(JobCount(), before);
}
