#include "qvdaxprint/QvdParallelPrint.h"

#include "qvdaxprint/QvdPdfJoin.h"
#include "qvdaxprint/QvdPrintHost.h"
#include "qvdaxprint/QvdRangeHost.h"

#include "framework/core/archive.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/LabelRun.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// How often the waiting print looks at the cancel and shows how far the ranges are.
constexpr auto kProgressInterval = std::chrono::milliseconds(20);

QByteArray StreamOf(const CQVDLabel& label) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    ar.WriteObject(&label); // storing reads the label only
    ar.Close();
    return buffer.data();
}

// A copy that shares nothing with the label or the other copies (fonts and pictures included), so that
// threads never touch the same object.
std::unique_ptr<CQVDLabel> LabelFromStream(const QByteArray& stream, const QString& documentFolder) {
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    std::unique_ptr<CQVDLabel> label = ar.ReadObjectAs<CQVDLabel>();
    if (label) label->SetDocumentFolder(documentFolder);
    return label;
}

} // namespace

struct QvdParallelPrint::Range {
    int first = 0; // printed pages [first, last)
    int last = 0;
    std::unique_ptr<CQVDLabel> label;
    std::unique_ptr<QTemporaryFile> part;
    std::unique_ptr<QvdRangeHost> host;
    std::unique_ptr<ScanLabelInfo> info;
    std::atomic<int> pagesDone{0};
    std::atomic<qint64> instancesDone{0};
    std::atomic<bool> finished{false};
    bool ok = false;
    QString error;
};

QvdParallelPrint::QvdParallelPrint(const CQVDLabel& label, const PrintOptions& options, const RefDevice& ref,
                                   const QPageLayout& layout, int resolution, bool keepScanResults)
    : m_labelStream(StreamOf(label)), m_documentFolder(label.GetDocumentFolder()), m_options(options), m_ref(ref),
      m_layout(layout), m_resolution(resolution), m_keepScanResults(keepScanResults) {
    m_options.scanResult = nullptr;
    m_ref.dev = nullptr;                         // each range lays out for its own part
    m_layout.setMode(QPageLayout::FullPageMode); // the run draws from the paper's corner
}

QvdParallelPrint::~QvdParallelPrint() = default;

void QvdParallelPrint::PrintRange(Range& range) const {
    QPdfWriter writer(range.part->fileName());
    writer.setResolution(m_resolution);
    writer.setPageLayout(m_layout);
    writer.setCreator(QStringLiteral("QuorviStudio"));
    RefDevice ref = m_ref;
    ref.dev = &writer;
    LabelRun run(*range.label, m_options, range.host.get(), ref, true);
    run.KeepScanResults(m_keepScanResults);
    run.SetClock(m_clock);
    int page = 0;
    while (page < range.first && run.SkipPage())
        ++page;
    if (page < range.first) {
        // The data ended before the range: it differs from what the job counted.
        range.error = QStringLiteral("a part of the print failed");
        return;
    }
    QPainter painter;
    if (!painter.begin(&writer)) {
        range.error = QStringLiteral("a part of the print cannot be written");
        return;
    }
    const qint64 before = run.InstancesDone();
    bool failed = false;
    while (page < range.last && run.NextPage()) {
        if (page > range.first && !writer.newPage()) {
            failed = true;
            break;
        }
        run.DrawPage(painter, ref);
        ++page;
        range.pagesDone.store(page - range.first, std::memory_order_relaxed);
        range.instancesDone.store(run.InstancesDone() - before, std::memory_order_relaxed);
    }
    const bool ended = painter.end();
    run.Finish(false); // serial numbers are the job's to write back
    range.info = run.TakeScanInfo();
    if (run.IsCancelled()) return;
    range.ok = !failed && ended && page == range.last && !run.IsAborted();
    // A range that ends before its last page means the data differs from the job's count.
    if (!range.ok) range.error = QStringLiteral("a part of the print failed");
}

bool QvdParallelPrint::Print(int pages, int ranges, const QDateTime& clock, QvdPrintHost& host, const QString& output) {
    m_clock = clock;
    m_prompted = host.PromptedValues();
    m_mergeFiles = host.MergeFileReplacements();
    std::atomic<bool> cancel{false};
    const QFileInfo target(output);
    std::vector<std::unique_ptr<Range>> parts;
    for (int i = 0; i < ranges; ++i) {
        auto range = std::make_unique<Range>();
        range->first = int(qint64(pages) * i / ranges);
        range->last = int(qint64(pages) * (i + 1) / ranges);
        range->label = LabelFromStream(m_labelStream, m_documentFolder);
        // Hidden beside the output, so a cancelled print leaves nothing elsewhere either; named apart from the
        // output's own temporary file, which scripts may look for.
        range->part =
            std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.print-part.XXXXXX.pdf"));
        if (!range->label || !range->part->open()) {
            m_error = QStringLiteral("a part of the print cannot be written");
            return false;
        }
        range->part->close();
        range->host = std::make_unique<QvdRangeHost>(m_prompted, m_mergeFiles, host.MergeFilesIndexed(), cancel);
        parts.push_back(std::move(range));
    }

    std::vector<std::thread> threads;
    try {
        for (auto& range : parts)
            threads.emplace_back([this, &range = *range] {
                try {
                    PrintRange(range);
                } catch (const std::exception& e) {
                    range.error = QString::fromLocal8Bit(e.what());
                } catch (...) {
                    range.error = QStringLiteral("a part of the print failed");
                }
                range.finished.store(true, std::memory_order_release);
            });
    } catch (const std::system_error&) {
        // The system gave no more threads (a limit on processes or memory): the ones started stop, and the
        // caller prints the job on its own thread.
        cancel.store(true);
        for (std::thread& thread : threads)
            thread.join();
        m_noThreads = true;
        return false;
    }
    for (;;) {
        bool all = true;
        qint64 instances = 0;
        int done = 0;
        bool failed = false;
        for (const auto& range : parts) {
            const bool finished = range->finished.load(std::memory_order_acquire);
            all = all && finished;
            failed = failed || (finished && !range->ok && !range->error.isEmpty());
            instances += range->instancesDone.load(std::memory_order_relaxed);
            done += range->pagesDone.load(std::memory_order_relaxed);
        }
        host.SetProgress(instances, done);
        if (all) break;
        // A range that failed stops the others: the print cannot succeed.
        if (failed || host.IsCancelled()) cancel.store(true, std::memory_order_relaxed);
        std::this_thread::sleep_for(kProgressInterval);
    }
    for (std::thread& thread : threads)
        thread.join();

    m_cancelled = host.IsCancelled();
    m_info = std::make_unique<ScanLabelInfo>();
    QStringList files;
    bool allPrinted = true;
    for (const auto& range : parts) {
        m_pagesPrinted += range->pagesDone.load();
        allPrinted = allPrinted && range->ok;
        if (!range->ok && m_error.isEmpty() && !m_cancelled) m_error = range->error;
        files << range->part->fileName();
        for (int page = range->first; page < range->last; ++page)
            m_info->AddPage() = range->info ? range->info->TakePage(page) : ScanLabelInfo::PageErrors();
    }
    if (m_cancelled) return false;
    if (!allPrinted) {
        if (m_error.isEmpty()) m_error = QStringLiteral("a part of the print failed");
        return false;
    }
    if (!JoinPdfFiles(files, output)) {
        m_error = QStringLiteral("the printed pages cannot be joined");
        return false;
    }
    return true;
}
