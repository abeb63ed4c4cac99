#pragma once
// A print run of a label: the sequence of printed pages, each filled with label instances and their data,
// checked by the scan before it prints, drawn on the printer, and at the end the write-back of serial
// numbers. The print module drives it; CQVDLabel::Scan runs it without drawing.
//
// Use: while (run->NextPage()) { run->DrawPage(painter, printer); ... } then Finish(printed) and
// TakeScanInfo() for the print summary.
//
// Order: design pages firstPage..lastPage; on each, cells fill rows first or columns first from the start
// cell (first printed page of the run only); an instance fills `copies` cells with the same data, and the
// data (serial numbers, merge-file and database records, batch records) moves on after each instance. One
// data run serves all design pages. A design page takes `quantity` instances; with no quantity it takes one
// printed page of cells, or, when the run is driven by a merge file, a database table, flagE or batch data,
// instances until the data is used up (which ends the whole run).

#include "qvd32/draw/RefDevice.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/run/PrintOptions.h"
#include "qvd32/run/RunLabel.h"
#include "qvd32/run/ScanLabelInfo.h"

#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CQVDLabel;
class IPrintHost;
class LabelDataRun;
class LabelRunSources;
class LabelScanner;
class QPainter;

class LabelRun {
public:
    // applyActions: the scan's actions decide what prints (Ignore: not reported; Skip: the cell stays
    // empty; Abort: the cell stays empty and the run ends after the page). Without it every problem is
    // reported and every label is laid out. host may be null (no prompts, no spell checks).
    LabelRun(CQVDLabel& label, const PrintOptions& options, IPrintHost* host, const RefDevice& printer,
             bool applyActions);
    ~LabelRun();
    LabelRun(const LabelRun&) = delete;
    LabelRun& operator=(const LabelRun&) = delete;

    // Lays out the next printed page; false at the end, on Abort or when the operator cancelled.
    bool NextPage();
    // Moves over the next printed page as NextPage would, using up its data without laying out or checking
    // its labels: a run that prints a later range of pages starts where the whole run would be. The page
    // has no labels and no problems.
    bool SkipPage();
    // The design page and the 0-based index of the printed page laid out by the last NextPage.
    int DesignPage() const { return m_design; }
    int PrintedPageIndex() const { return m_pageIndex; }
    // Draws every label of the page at zoom 1 with the print orientation; the painter's origin is the
    // paper's top-left corner.
    void DrawPage(QPainter& p, const RefDevice& printer);
    // What the scan reported for the current page.
    const std::vector<std::unique_ptr<ScanError>>& PageErrors() const;
    // The labels of the current page with their data (skipped labels included).
    const std::vector<RunLabel>& PageLabels() const { return m_labels; }
    // The scan result of the pages so far (call after the last page; later pages start a new result).
    std::unique_ptr<ScanLabelInfo> TakeScanInfo();
    // false: nobody reads the scan result, so a page's problems are dropped once the next page is laid out
    // (a long run's result would otherwise grow with every label that has one).
    void KeepScanResults(bool keep) { m_keepScanResults = keep; }
    // success: serial numbers start at their next unused value and merge files the operator replaced stay
    // replaced. Idempotent; the destructor finishes without success.
    void Finish(bool success);

    qint64 InstancesDone() const { return m_instancesDone; }
    bool IsAborted() const { return m_aborted; }
    bool IsCancelled() const { return m_cancelled; }
    // Problems met while reading data (no secrets in them).
    QStringList DataErrors() const;
    // The time dates and formulas print (read when the run begins), and the one to use instead of the
    // system's: a run that prints part of another run's pages shows that run's time.
    QDateTime Clock() const;
    void SetClock(const QDateTime& clock);

private:
    struct Pending {
        bool active = false;
        qint64 index = 0;
        int copy = 0;
    };

    bool Begin();
    void CollectObjects();
    bool IsDataDriven() const;
    bool BatchExhausted() const;
    bool DesignPageDone() const;
    bool CanStartInstance();
    void StartInstance();
    void EndInstance();
    void StepBatch();
    void ApplyBatchValues();
    void LayOutPage();
    RunLabel BuildLabel(QPoint cell) const;
    std::vector<QPoint> CellsFrom(int startIndex) const;

    CQVDLabel& m_label;
    PrintOptions m_options;
    IPrintHost* m_host;
    RefDevice m_printer;
    bool m_applyActions;

    std::unique_ptr<LabelRunSources> m_sources;
    std::unique_ptr<LabelDataRun> m_data;
    std::unique_ptr<LabelScanner> m_scanner;
    std::map<int, std::vector<CLabelObj*>> m_objects; // printable objects per design page, bottom first
    // Every printable object's layout before the run, put back when the run finishes (to the objects
    // still in the label then).
    struct SavedLayout {
        CLabelObj* object = nullptr;
        int id = 0;
        CLabelObj::LayoutState state;
    };
    std::vector<SavedLayout> m_savedLayouts;
    void RestoreLayouts();
    bool m_hasCursors = false; // a merge-file or database field is used

    int m_firstPage = 0;
    int m_lastPage = 0;
    int m_design = -1;
    int m_pageIndex = -1;
    int m_pagesOnDesign = 0;
    qint64 m_instancesOnDesign = 0;
    qint64 m_instancesDone = 0;
    qint64 m_nextInstance = 0;
    Pending m_pending;
    size_t m_batchRecord = 0;
    int m_batchUsed = 0;

    bool m_begun = false;
    bool m_ended = false;
    bool m_aborted = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_skipping = false; // the page being laid out is only moved over (SkipPage)
    bool m_keepScanResults = true;

    std::vector<RunLabel> m_labels;
    std::unique_ptr<ScanLabelInfo> m_info;
    ScanLabelInfo::PageErrors* m_pageErrors = nullptr;
};
