#include "qvdaxprint/QvdPrintJob.h"

#include "qvdaxprint/QvdParallelPrint.h"
#include "qvdaxprint/QvdPrintHost.h"

#include "framework/ui/printer_setup.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/LabelRun.h"
#include "qvd32/run/ScanError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kTwipsPerPoint = 20.0;
// PDF output has no resolution of its own; bars are placed on the dots of this one.
constexpr int kPdfResolution = 600;
// How long the spooler may take to accept a finished print.
constexpr int kSpoolTimeoutMs = 300000;
// Fewer pages than this per range cost more in starting threads and joining files than they save.
constexpr int kMinPagesPerRange = 4;

// Each thread of a print holds a copy of the label and a part file: more than this is a typing error.
constexpr int kMaxPrintThreads = 64;

// Threads a print may use: QUORVI_PRINT_THREADS when set (1: one run prints every job), else every core.
int PrintThreads() {
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("QUORVI_PRINT_THREADS", &ok);
    return std::clamp(ok && set > 0 ? set : QThread::idealThreadCount(), 1, kMaxPrintThreads);
}

// Qt's PDF engine allocates and frees large buffers for every page. With glibc's default thresholds each of
// them is handed back to the system and faulted in again, which took up to half of a print's time; freed
// memory is kept for reuse instead (the peak stays where it was). The setting holds for the process.
void KeepFreedMemoryForReuse() {
    constexpr int kMmapThreshold = 32 << 20; // the largest glibc accepts
    constexpr int kTrimThreshold = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}

// The paper is the label's page, turned by the print orientation (the run turns the drawing the same way).
void SetPaper(QPrinter& printer, QSize pageTwips, int orientation) {
    double w = pageTwips.width() / kTwipsPerPoint, h = pageTwips.height() / kTwipsPerPoint;
    if (orientation & 1) std::swap(w, h);
    const bool landscape = w > h;
    const QSizeF portrait = landscape ? QSizeF(h, w) : QSizeF(w, h);
    printer.setPageSize(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true); // the run draws from the paper's corner
}

bool HasAbortingError(const ScanLabelInfo& info, const PrintOptions& options) {
    for (int page = 0; page < info.GetNumPages(); ++page)
        for (const ScanError* error : info.GetErrors(page))
            if (options.ActionFor(error->GetErrCode()) == kActionAbort) return true;
    return false;
}

// The process's file mode mask, read without changing it (022 where the system does not say).
unsigned FileModeMask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mask & 0777;
        }
    }
    return 022;
}

// The access the target file should have: a file being replaced keeps its own; a new one gets what any
// file the process creates gets (read and write for all, less the mask).
QFile::Permissions TargetPermissions(const QString& target) {
    // The "User" flags are what this process may do, not the file's mode: only the mode bits are kept.
    constexpr QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther;
    if (QFileInfo::exists(target)) return QFile::permissions(target) & kModeBits;
    const unsigned mode = 0666 & ~FileModeMask();
    QFile::Permissions permissions;
    if (mode & 0400) permissions |= QFile::ReadOwner;
    if (mode & 0200) permissions |= QFile::WriteOwner;
    if (mode & 0040) permissions |= QFile::ReadGroup;
    if (mode & 0020) permissions |= QFile::WriteGroup;
    if (mode & 0004) permissions |= QFile::ReadOther;
    if (mode & 0002) permissions |= QFile::WriteOther;
    return permissions;
}

// Replaces the target with the finished temporary file in one step, so a reader never sees half a file and
// a failed print never destroys the file that was there.
bool PutInPlace(QTemporaryFile& temp, const QString& target) {
    if (!temp.setPermissions(TargetPermissions(target))) return false;
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}

// Hands a finished spool file to the system printer (lp with an argument list, never a shell), with the
// paper and orientation the printer would have been told directly. The job is named after the program, not
// after the temporary spool file, in the printer's queue.
bool SendToPrinter(const QString& device, const QPageLayout& layout, const QString& file) {
    QStringList arguments{QStringLiteral("-d"), device,
                          QStringLiteral("-t"), QStringLiteral("QuorviStudio"),
                          QStringLiteral("-o"), QStringLiteral("media=") + layout.pageSize().key()};
    if (layout.orientation() == QPageLayout::Landscape)
        arguments << QStringLiteral("-o") << QStringLiteral("landscape");
    arguments << QStringLiteral("--") << file;
    QProcess lp;
    lp.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lp.setStandardOutputFile(QProcess::nullDevice());
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForFinished(kSpoolTimeoutMs)) {
        lp.kill();
        lp.waitForFinished();
        return false;
    }
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

} // namespace

QvdPrintJob::QvdPrintJob(CQVDLabel& label, const PrintOptions& options, const QvdPrintTarget& target,
                         QvdPrintHost& host)
    : m_label(label), m_options(options), m_target(target), m_host(host),
      m_keepScanResults(options.scanResult != nullptr) {
    m_options.scanResult = nullptr; // the job keeps its results itself
}

bool QvdPrintJob::AbortsBeforePrinting(const RefDevice& ref) {
    const bool mayAbort = std::any_of(m_options.actions.begin(), m_options.actions.end(),
                                      [](int action) { return action == kActionAbort; });
    if (!mayAbort) return false;
    // Nothing may print when any label would abort: the whole job is scanned first.
    std::unique_ptr<ScanLabelInfo> scan;
    PrintOptions options = m_options;
    options.scanResult = &scan;
    const bool completed = m_label.Scan(options, ref, true, &m_host);
    if (completed && scan && !HasAbortingError(*scan, m_options)) return false;
    m_result = std::move(scan);
    return true;
}

bool QvdPrintJob::Run() {
    KeepFreedMemoryForReuse();
    QPrinter printer(QPrinter::HighResolution);
    const fw::PrinterSettings* settings = m_target.settings ? &*m_target.settings : nullptr;
    QString pdfPath;
    if (m_target.IsPdf()) {
        pdfPath = m_target.PdfPath();
        if (pdfPath.isEmpty()) {
            m_error = QStringLiteral("no PDF file name is given");
            return false;
        }
        if (!QFileInfo(QFileInfo(pdfPath).absolutePath()).isDir()) {
            m_error = QStringLiteral("the folder of %1 does not exist").arg(pdfPath);
            return false;
        }
    } else if (QPrinterInfo::printerInfo(m_target.device).isNull()) {
        m_error = QStringLiteral("there is no printer %1").arg(m_target.device);
        return false;
    }
    fw::ApplyPrinterSettings(printer, m_target.device, settings);
    if (m_target.IsPdf() && !(settings && settings->resolution > 0)) printer.setResolution(kPdfResolution);
    SetPaper(printer, m_label.GetPageSize(), m_options.orientation);

    RefDevice ref;
    ref.dev = &printer;
    ref.dpiX = printer.logicalDpiX();
    ref.dpiY = printer.logicalDpiY();
    ref.printer = true;
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    ref.printableMarginsTw = m_target.IsPdf() ? QMarginsF() : layout.minimumMargins() * kTwipsPerPoint;

    if (AbortsBeforePrinting(ref)) return false;

    std::unique_ptr<QTemporaryFile> temp;
    if (!pdfPath.isEmpty()) {
        const QFileInfo info(pdfPath);
        temp = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
                                                QStringLiteral(".XXXXXX.pdf"));
        if (!temp->open()) {
            m_error = QStringLiteral("%1 cannot be written").arg(pdfPath);
            return false;
        }
        temp->close();
        printer.setOutputFileName(temp->fileName());
    } else {
        // A system printer's pages are spooled to a file of our own and handed to the printer only when the
        // print succeeded: a cancelled or failed print must not come out in part.
        temp = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/qvdprint.XXXXXX"));
        if (!temp->open()) {
            m_error = QStringLiteral("the printer %1 cannot be opened").arg(m_target.device);
            return false;
        }
        temp->close();
        printer.setOutputFileName(temp->fileName()); // no .pdf suffix: the printer's own engine and settings stay
    }

    std::unique_ptr<LabelRun> counted;
    int pages = 0;
    if (const int ranges = PlanRanges(ref, counted, pages); ranges > 1) {
        bool started = true;
        const bool printed = RunInRanges(*counted, pages, ranges, printer, ref, *temp, pdfPath, started);
        if (started) return printed;
        counted.reset(); // one run prints the job after all
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        m_error = QStringLiteral("the printer %1 cannot be opened").arg(m_target.device);
        return false;
    }
    // A job cancelled while it was counted (at a prompt, say) is not asked again.
    std::unique_ptr<LabelRun> run =
        counted && counted->IsCancelled() ? std::move(counted) : m_label.BeginRun(m_options, &m_host, ref);
    counted.reset();
    run->KeepScanResults(m_keepScanResults);
    m_host.StartProgress(m_options.quantity > 0 ? qint64(m_options.quantity) : 0);
    bool failed = false;
    bool cancelled = false;
    while (run->NextPage()) {
        // Copies of one label can fill many pages without the run asking: the pages are a place to stop too.
        if (m_pages > 0 && m_host.IsCancelled()) {
            cancelled = true;
            break;
        }
        if (m_pages > 0 && !printer.newPage()) {
            failed = true;
            m_error = QStringLiteral("the printer %1 failed").arg(m_target.device);
            break;
        }
        run->DrawPage(painter, ref);
        ++m_pages;
        m_host.SetProgress(run->InstancesDone(), m_pages);
    }
    m_host.EndProgress();
    const bool ended = painter.end();
    if (cancelled || run->IsCancelled()) {
        // A cancelled print leaves nothing: its pages are dropped with the temporary file, the target stays.
        if (!m_host.RefusedValue().isEmpty()) m_error = m_host.RefusedValue();
        m_used = fw::ReadPrinterSettings(printer, m_target.device);
        run->Finish(false);
        m_result = run->TakeScanInfo();
        return false;
    }
    if (!ended && !failed) m_error = QStringLiteral("the printer %1 failed").arg(m_target.device);
    bool success = !failed && ended && m_pages > 0 && !run->IsAborted();
    if (success) success = Deliver(*temp, pdfPath, printer);
    if (m_pages == 0 && m_error.isEmpty() && !run->IsCancelled() && !run->IsAborted()) {
        // Nothing to print is a failure the caller is told about, with what the data side met.
        const QStringList problems = run->DataErrors();
        m_error =
            problems.isEmpty() ? QStringLiteral("there were no labels to print") : problems.join(QLatin1Char(' '));
        m_nothingToPrint = true;
    }
    m_used = fw::ReadPrinterSettings(printer, m_target.device);
    run->Finish(success);
    m_result = run->TakeScanInfo();
    return success;
}

bool QvdPrintJob::Deliver(QTemporaryFile& temp, const QString& pdfPath, const QPrinter& printer) {
    if (!pdfPath.isEmpty()) {
        if (PutInPlace(temp, pdfPath)) return true;
        m_error = QStringLiteral("%1 cannot be written").arg(pdfPath);
        return false;
    }
    if (SendToPrinter(m_target.device, printer.pageLayout(), temp.fileName())) return true;
    m_error = QStringLiteral("the printer %1 failed").arg(m_target.device);
    return false;
}

bool QvdPrintJob::CanPrintInRanges() const {
    // Batch data and database cursors are read by one run only; a spelling check may ask the operator.
    if (!m_label.GetBatchData().IsEmpty()) return false;
    for (const CDataSource* ds : m_label.GetAllDataSources()) {
        if (ds->GetKind() == kSourceDatabase) return false;
        if (ds->IsSpellChecked() && m_host.AsksAboutSpelling()) return false;
    }
    return true;
}

int QvdPrintJob::PlanRanges(const RefDevice& ref, std::unique_ptr<LabelRun>& counted, int& pages) {
    const int threads = PrintThreads();
    if (threads < 2 || !CanPrintInRanges()) return 1;
    // Moving over the pages uses up the data without laying labels out: a small part of printing them.
    counted = m_label.BeginRun(m_options, &m_host, ref);
    pages = 0;
    while (counted->SkipPage())
        ++pages;
    const int ranges = std::min(threads, pages / kMinPagesPerRange);
    if (ranges > 1 && !counted->IsCancelled() && !counted->IsAborted()) return ranges;
    if (!counted->IsCancelled()) counted.reset(); // a small job: one run prints it
    return 1;
}

bool QvdPrintJob::RunInRanges(LabelRun& counted, int pages, int ranges, QPrinter& printer, const RefDevice& ref,
                              QTemporaryFile& temp, const QString& pdfPath, bool& started) {
    QvdParallelPrint print(m_label, m_options, ref, printer.pageLayout(), printer.resolution(), m_keepScanResults);
    m_host.StartProgress(m_options.quantity > 0 ? qint64(m_options.quantity) : 0);
    bool success = print.Print(pages, ranges, counted.Clock(), m_host, temp.fileName());
    m_host.EndProgress();
    started = !print.NoThreads();
    if (!started) return false;
    m_pages = print.PagesPrinted();
    if (!success && !print.Cancelled()) m_error = print.Error();
    if (success) success = Deliver(temp, pdfPath, printer);
    m_used = fw::ReadPrinterSettings(printer, m_target.device);
    // The counting run used up the job's data as the print did: it writes serial numbers back.
    counted.Finish(success);
    m_result = print.TakeScanInfo();
    return success;
}
