#pragma once
// A big print on several cores: the job's printed pages split into consecutive ranges, each printed on a
// thread of its own by a print run of its own over its own copy of the label, into a PDF part; the parts
// are then joined in page order into one file. A range's run first moves over the pages before it (using
// up their data unseen), so serial numbers and merge records stand exactly where one run would have them.
// The caller's host gives the one progress and the one cancel of the whole print.

#include "qvd32/draw/RefDevice.h"
#include "qvd32/run/PrintOptions.h"
#include "qvd32/run/ScanLabelInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QString>

#include <map>
#include <memory>

class CQVDLabel;
class QvdPrintHost;

class QvdParallelPrint {
public:
    // ref: the printer the label is laid out for; layout and resolution: the paper of each part;
    // keepScanResults: false when nobody reads the scan result.
    QvdParallelPrint(const CQVDLabel& label, const PrintOptions& options, const RefDevice& ref,
                     const QPageLayout& layout, int resolution, bool keepScanResults);
    ~QvdParallelPrint();
    QvdParallelPrint(const QvdParallelPrint&) = delete;
    QvdParallelPrint& operator=(const QvdParallelPrint&) = delete;

    // Prints the job's `pages` pages in `ranges` ranges into the PDF file `output`, at the time `clock` (of the
    // run that counted the pages). False when the host cancelled (Cancelled()) or a range failed (Error());
    // the parts are gone either way.
    bool Print(int pages, int ranges, const QDateTime& clock, QvdPrintHost& host, const QString& output);
    bool Cancelled() const { return m_cancelled; }
    // The threads could not be started: nothing was printed, and one run on the caller's thread can.
    bool NoThreads() const { return m_noThreads; }
    QString Error() const { return m_error; }
    int PagesPrinted() const { return m_pagesPrinted; }
    // What the ranges' scans found, page by page as one run reports it.
    std::unique_ptr<ScanLabelInfo> TakeScanInfo() { return std::move(m_info); }

private:
    struct Range;
    void PrintRange(Range& range) const;

    QByteArray m_labelStream; // each range reads its own copy of the label from it
    QString m_documentFolder;
    PrintOptions m_options;
    RefDevice m_ref;
    QPageLayout m_layout;
    int m_resolution;
    bool m_keepScanResults;
    std::map<int, QString> m_prompted;
    std::map<QString, QString> m_mergeFiles;
    QDateTime m_clock;
    bool m_cancelled = false;
    bool m_noThreads = false;
    QString m_error;
    int m_pagesPrinted = 0;
    std::unique_ptr<ScanLabelInfo> m_info;
};
