/*
 * Drives a print run one printed page at a time. The constructor picks the design pages, objects
 * and data sources; the first NextPage starts the data, and each successful call fills m_labels,
 * which DrawPage then paints. A pending instance carries its index and copy count across cells and
 * printed pages, and data advances when the instance ends, not with each cell. Finish puts the
 * objects' layouts back and must be called with true before destruction if replaced merge files
 * are to be kept in the label.
 */
#include "qvd32/run/LabelRun.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/LabelDataRun.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/run/IPrintHost.h"
#include "qvd32/run/LabelRunSources.h"
#include "qvd32/run/LabelScanner.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

namespace {

// Whether an object printing in its own cell also prints in `cell` (replication: 1 every cell, 2 the
// same row, 3 the same column).
bool PrintsIn(const CLabelObj& obj, QPoint cell) {
    // An object in cell (0, 1) with replication 2 also prints in (2, 1) but not in (2, 0).
    const QPoint own = obj.GetLabel();
    if (own == cell) return true;
    switch (obj.GetReplication()) {
    case 1:
        return true;
    case 2:
        return own.y() == cell.y();
    case 3:
        return own.x() == cell.x();
    default:
        return false;
    }
}

bool IsCode128(const CLabelObj& obj) {
    const auto* bc = dynamic_cast<const CBarCode*>(&obj);
    return bc && bc->GetSymbology() == kCode128;
}

} // namespace

// The steps depend on each other: the page range filters CollectObjects, the collected objects
// give the source ids, and IsDataDriven is meaningful only once m_hasCursors is known.
LabelRun::LabelRun(CQVDLabel& label, const PrintOptions& options, IPrintHost* host, const RefDevice& printer,
                   bool applyActions)
    : m_label(label), m_options(options), m_host(host), m_printer(printer), m_applyActions(applyActions),
      m_info(std::make_unique<ScanLabelInfo>()) {
    // At least one page keeps the clamp bounds valid. With 4 pages, a request for first 5 and last
    // 2 gives 3 for both.
    const int pages = std::max(1, label.GetNumPages());
    m_firstPage = std::clamp(options.firstPage, 0, pages - 1);
    m_lastPage = std::clamp(options.lastPage, m_firstPage, pages - 1);
    CollectObjects();
    for (const auto& [page, objects] : m_objects)
        for (CLabelObj* obj : objects)
            m_savedLayouts.push_back({obj, obj->GetID(), obj->SaveLayoutState()});

    // Sources in label order: the run opens merge files and tables in this order.
    std::vector<int> ids;
    std::set<int> seen;
    for (int page = m_firstPage; page <= m_lastPage; ++page)
        for (CLabelObj* obj : m_objects[page])
            if (const auto* d = dynamic_cast<const CDataObject*>(obj); d && d->GetDataSourceId() > 0)
                if (seen.insert(d->GetDataSourceId()).second) ids.push_back(d->GetDataSourceId());

    m_sources = std::make_unique<LabelRunSources>(label, host ? host->GetDatabaseFactory() : nullptr);
    // Does a merge-file or database field feed the run (directly or through links and formulas)?
    std::deque<int> queue(ids.begin(), ids.end());
    std::set<int> visited;
    while (!queue.empty()) {
        const int id = queue.front();
        queue.pop_front();
        // Sources may refer to each other in a circle; an id already visited is dropped, which
        // ends the walk.
        if (!visited.insert(id).second) continue;
        const CDataSource* ds = m_sources->FindDataSource(id);
        if (!ds) continue;
        m_hasCursors = m_hasCursors || ds->GetKind() == kSourceMergeFile || ds->GetKind() == kSourceDatabase;
        for (int ref : ds->GetDSs())
            queue.push_back(ref);
    }

    DataRunOptions dataOptions;
    const LabelBatchData& batch = label.GetBatchData();
    // An explicit quantity wins over the batch total. Otherwise, unless data decides, one page of
    // cells is shared among the copies: 12 cells with 2 copies give 6, and 2 cells with 3 copies
    // are raised from 0 to 1.
    if (options.quantity > 0)
        dataOptions.quantity = options.quantity;
    else if (!batch.IsEmpty())
        dataOptions.quantity = batch.TotalQuantity();
    else if (!IsDataDriven()) {
        const QSize grid = label.GetLayout().GetNumAcrossDown();
        dataOptions.quantity = std::max<qint64>(1, qint64(std::max(1, grid.width())) * std::max(1, grid.height()) /
                                                       options.EffectiveCopies());
    }
    m_data = std::make_unique<LabelDataRun>(*m_sources, std::move(ids), host, dataOptions);
    m_scanner = std::make_unique<LabelScanner>(label, m_options, m_printer);
}

LabelRun::~LabelRun() {
    // Does nothing after an earlier Finish; otherwise layouts are restored and merge file paths
    // stay as they were.
    Finish(false);
}

void LabelRun::CollectObjects() {
    const CLayers& layers = m_label.GetLayers();
    // Objects on inactive layers, hidden at print or marking annotations never print; a group's flags
    // hold for its members.
    std::function<void(CLabelObj&, std::vector<CLabelObj*>&)> add = [&](CLabelObj& obj, std::vector<CLabelObj*>& out) {
        if (!layers.IsActive(obj.GetLayerID()) || obj.GetHideAtPrint() || obj.IsAnnotation()) return;
        if (LabelTree::IsGroup(obj)) {
            for (CLabelObj* member : LabelTree::Members(obj))
                add(*member, out);
            return;
        }
        out.push_back(&obj);
    };
    // The top object's page decides for a whole group; the members' own pages are not looked at.
    for (CLabelObj* top : m_label.GetAllLabelObjs())
        if (top->GetPage() >= m_firstPage && top->GetPage() <= m_lastPage) add(*top, m_objects[top->GetPage()]);
}

bool LabelRun::IsDataDriven() const {
    if (!m_label.GetBatchData().IsEmpty()) return true;
    // With a merge file and quantity 10, the end of the data stops the run only if flagE is set;
    // without a quantity it does so regardless.
    return m_hasCursors && (m_options.flagE || m_options.quantity <= 0);
}

bool LabelRun::BatchExhausted() const {
    const LabelBatchData& batch = m_label.GetBatchData();
    // An empty batch never counts as exhausted, so it cannot end a run without batch data.
    return !batch.IsEmpty() && m_batchRecord >= batch.Records().size();
}

void LabelRun::StepBatch() {
    const auto& records = m_label.GetBatchData().Records();
    if (m_batchRecord >= records.size()) return;
    // With quantities 3, 0 and 2, the third step leaves record 0, and the loop below passes record
    // 1 and stops at record 2.
    if (++m_batchUsed >= records[m_batchRecord].quantity) {
        ++m_batchRecord;
        m_batchUsed = 0;
    }
    while (m_batchRecord < records.size() && records[m_batchRecord].quantity < 1)
        ++m_batchRecord;
}

void LabelRun::ApplyBatchValues() {
    const LabelBatchData& batch = m_label.GetBatchData();
    if (batch.IsEmpty() || m_batchRecord >= batch.Records().size()) return;
    std::map<int, QString> values;
    for (const CDataSource* ds : m_label.GetAllDataSources()) {
        QString value;
        // Values are looked up by source name but handed on by source id; a source the record
        // lacks is left out of the map.
        if (batch.FindValue(int(m_batchRecord), ds->GetName(), value)) values[ds->GetID()] = value;
    }
    m_data->SetInstanceValues(std::move(values));
}

bool LabelRun::Begin() {
    m_begun = true;
    const auto& records = m_label.GetBatchData().Records();
    // StepBatch skips empty records only after a step, so leading ones have to be passed here.
    while (m_batchRecord < records.size() && records[m_batchRecord].quantity < 1)
        ++m_batchRecord;
    if (!m_data->Begin()) {
        m_cancelled = true;
        return false;
    }
    // A scan may start further into the run: the instances before it use up their data unseen.
    for (int i = 0; i < m_options.scanStart; ++i) {
        // If the data ends early, the loop stops and the next CanStartInstance ends the run.
        if (IsDataDriven() && (BatchExhausted() || m_data->IsExhausted())) break;
        m_data->Advance();
        StepBatch();
        // Numbering includes the unseen instances: with scanStart 5, the first one laid out has
        // index 5.
        ++m_nextInstance;
    }
    return true;
}

bool LabelRun::DesignPageDone() const {
    // Without a quantity: one printed page of cells, unless the data decides.
    const bool onePage = m_options.quantity <= 0 && m_label.GetBatchData().IsEmpty() && !IsDataDriven();
    // Tested before the pending instance, so a one-page run stops after its page even with copies
    // left over.
    if (onePage) return m_pagesOnDesign >= 1;
    // Copies still owed keep the design page open. Quantity 3 with 2 copies on 4 cells fills one
    // page with instances 0 and 1, and instance 2 needs a second page.
    if (m_pending.active) return false;
    if (m_options.quantity > 0) return m_instancesOnDesign >= m_options.quantity;
    if (!m_label.GetBatchData().IsEmpty()) return m_instancesOnDesign >= m_label.GetBatchData().TotalQuantity();
    // When merge files or databases alone decide, the end is found by CanStartInstance.
    return false;
}

bool LabelRun::CanStartInstance() {
    if (m_aborted || m_cancelled) return false;
    if (m_host && m_host->IsCancelled()) {
        m_cancelled = true;
        return false;
    }
    // A finished design page refuses the instance without setting m_ended, so NextPage can go on
    // to the next design page. This has to precede the exhaustion test, which ends the whole run.
    if (DesignPageDone()) return false;
    if (IsDataDriven() && (BatchExhausted() || m_data->IsExhausted())) {
        m_ended = true; // the data is used up: the whole run ends
        return false;
    }
    return true;
}

void LabelRun::StartInstance() {
    // Call only after CanStartInstance agreed. Batch values are set once here and serve all copies
    // of the instance.
    m_pending = {true, m_nextInstance++, 0};
    ApplyBatchValues();
}

void LabelRun::EndInstance() {
    // Data and batch move together so that both point at the same instance. Clearing m_pending
    // lets the next free cell start a new one.
    m_data->Advance();
    StepBatch();
    ++m_instancesDone;
    ++m_instancesOnDesign;
    m_pending = {};
}

std::vector<QPoint> LabelRun::CellsFrom(int startIndex) const {
    const QSize grid = m_label.GetLayout().GetNumAcrossDown();
    const int across = std::max(1, grid.width()), down = std::max(1, grid.height());
    std::vector<QPoint> cells;
    for (int i = std::clamp(startIndex, 0, across * down - 1); i < across * down; ++i)
        cells.push_back(m_options.rowsFirst ? QPoint(i % across, i / across) : QPoint(i / down, i % down));
    return cells;
}

RunLabel LabelRun::BuildLabel(QPoint cell) const {
    RunLabel label;
    label.cell = cell;
    label.instance = m_pending.index;
    label.copy = m_pending.copy;
    const auto objects = m_objects.find(m_design);
    // A design page without printable objects still yields a label, with no items, and uses up its
    // cell.
    if (objects == m_objects.end()) return label;
    for (CLabelObj* obj : objects->second) {
        if (!PrintsIn(*obj, cell)) continue;
        RunItem item;
        item.object = obj;
        if (const auto* d = dynamic_cast<const CDataObject*>(obj)) {
            // A source missing from the label gives an empty value.
            const QString value =
                d->GetDataSourceId() > 0 ? m_data->Value(d->GetDataSourceId(), IsCode128(*obj)) : QString();
            item.text = d->GetStripper()->Apply(value);
            // Set for an empty value too, which tells a data object with nothing to print from an
            // object that takes no data.
            item.hasText = true;
        }
        label.items.push_back(std::move(item));
    }
    return label;
}

void LabelRun::LayOutPage() {
    ++m_pageIndex;
    m_labels.clear();
    // Errors of the previous page are dropped unless results are kept; its page entry remains in
    // m_info.
    if (!m_keepScanResults && m_pageErrors) m_pageErrors->clear();
    m_pageErrors = &m_info->AddPage();
    const QSize grid = m_label.GetLayout().GetNumAcrossDown();
    int start = 0;
    // The start cell applies to the first printed page only. Row 1, column 2 on a grid 3 across is
    // index 5 by rows; a position outside the grid falls back to 0.
    if (m_pageIndex == 0) {
        const int across = std::max(1, grid.width()), down = std::max(1, grid.height());
        const int row = m_options.startRow, column = m_options.startColumn;
        if (row >= 0 && row < down && column >= 0 && column < across)
            start = m_options.rowsFirst ? row * across + column : column * down + row;
    }
    const int copies = m_options.EffectiveCopies();
    for (QPoint cell : CellsFrom(start)) {
        if (!m_pending.active) {
            if (!CanStartInstance()) break;
            StartInstance();
        }
        // Skipped pages use up cells, copies and data exactly as printed ones do, but no label is
        // built or checked, so later pages hold the same content either way.
        if (m_skipping) {
            if (++m_pending.copy >= copies) EndInstance();
            continue;
        }
        RunLabel label = BuildLabel(cell);
        // Tested after BuildLabel because fetching the values is what can cancel. The unfinished
        // label is not added.
        if (m_data->IsCancelled()) { // a spelling the operator refused
            m_cancelled = true;
            break;
        }
        bool abort = false;
        for (auto& error : m_scanner->Check(label, *m_data)) {
            // The code is read before the error is moved into the page list. Without applied
            // actions each error is just recorded, and no label is skipped or aborted.
            const int action = m_applyActions ? m_options.ActionFor(error->GetErrCode()) : kActionFlag;
            // A skipped label keeps its cell and counts as a copy; DrawPage passes over it.
            if (action == kActionSkip) label.skipped = true;
            if (action == kActionAbort) abort = true;
            if (action != kActionIgnore) m_pageErrors->push_back(std::move(error));
        }
        if (abort) {
            // The label stays empty and nothing after it prints; its data is not used up.
            label.skipped = true;
            m_labels.push_back(std::move(label));
            m_aborted = true;
            break;
        }
        // Cells share the same objects, so each item keeps its own layout before the next cell is
        // built.
        for (RunItem& item : label.items)
            item.layout = item.object->KeepLayout();
        m_labels.push_back(std::move(label));
        if (++m_pending.copy >= copies) EndInstance();
    }
    ++m_pagesOnDesign;
}

bool LabelRun::NextPage() {
    // A page interrupted by an abort or cancel was still returned to the caller; the run ends on
    // the call after it.
    if (m_ended || m_aborted || m_cancelled) {
        m_ended = true;
        return false;
    }
    if (!m_begun && !Begin()) {
        m_ended = true;
        return false;
    }
    if (m_design < 0) m_design = m_firstPage;
    for (;;) {
        if (m_design > m_lastPage) break;
        if (!DesignPageDone()) {
            // The page's first instance starts here, so an empty page is never laid out.
            if (m_pending.active || CanStartInstance()) {
                // Starting here makes the instance pending, so LayOutPage does not ask the host
                // again for the first cell.
                if (!m_pending.active) StartInstance();
                LayOutPage();
                return true;
            }
            // Without this, used-up data or a cancel would move on to the next design page.
            if (m_ended || m_cancelled) break;
        }
        // An instance whose copies did not all fit on its one page still counts as printed.
        if (m_pending.active) EndInstance();
        ++m_design;
        m_pagesOnDesign = 0;
        m_instancesOnDesign = 0;
    }
    m_ended = true;
    // The loop leaves m_design one past the last page; it is pulled back to a real page.
    m_design = std::min(m_design, m_lastPage);
    return false;
}

bool LabelRun::SkipPage() {
    // Goes through NextPage so that page index, instances and data move as for a printed page.
    m_skipping = true;
    const bool more = NextPage();
    m_skipping = false;
    return more;
}

void LabelRun::DrawPage(QPainter& p, const RefDevice& printer) {
    const CLabelLayout& layout = m_label.GetLayout();
    const QPaintDevice* dev = p.device();
    const double dpiX = dev ? dev->logicalDpiX() : printer.dpiX;
    const double dpiY = dev ? dev->logicalDpiY() : printer.dpiY;
    const QSize page = m_label.GetPageSize();
    // Page sizes are in twips, 1440 to the inch: 5760 twips at 300 dpi are 1200 dots. Both sizes
    // are those of the unturned page.
    const double w = page.width() * dpiX / 1440.0, h = page.height() * dpiY / 1440.0;
    p.save();
    // The orientation turns the page clockwise on the paper.
    switch (m_options.orientation & 3) {
    case 1:
        // Turning by 90 degrees sends (x, y) to (-y, x), left of the paper; the shift by the page
        // height brings it back to (h - y, x).
        p.translate(h, 0);
        p.rotate(90);
        break;
    case 2:
        p.translate(w, h);
        p.rotate(180);
        break;
    case 3:
        p.translate(0, w);
        p.rotate(270);
        break;
    default:
        break;
    }
    for (const RunLabel& label : m_labels) {
        if (label.skipped) continue;
        const QPoint off = layout.GetLabelOffset(label.cell) - layout.GetRawPosition();
        for (const RunItem& item : label.items) {
            // The object may have been laid out for another cell since, so this item's own layout
            // is put back before drawing.
            if (item.layout) item.object->ReuseLayout(*item.layout);
            item.object->Draw(p, printer, off.x(), off.y(), 1.0f, item.TextPtr());
        }
    }
    p.restore();
}

const std::vector<std::unique_ptr<ScanError>>& LabelRun::PageErrors() const {
    // Before the first page, and after TakeScanInfo, there is no current page and the shared empty
    // list is returned.
    static const ScanLabelInfo::PageErrors none;
    return m_pageErrors ? *m_pageErrors : none;
}

std::unique_ptr<ScanLabelInfo> LabelRun::TakeScanInfo() {
    std::unique_ptr<ScanLabelInfo> info = std::move(m_info);
    m_info = std::make_unique<ScanLabelInfo>();
    // The pointer leads into the results just handed over; left set, the next LayOutPage could
    // clear errors the caller now owns.
    m_pageErrors = nullptr;
    return info;
}

void LabelRun::RestoreLayouts() {
    // Objects removed from the label while the run was alive are gone; only those still there are
    // touched.
    std::set<const CLabelObj*> live;
    std::function<void(CLabelObj&)> add = [&](CLabelObj& obj) {
        live.insert(&obj);
        if (LabelTree::IsGroup(obj))
            for (CLabelObj* member : LabelTree::Members(obj))
                add(*member);
    };
    for (CLabelObj* top : m_label.GetAllLabelObjs())
        add(*top);
    for (const SavedLayout& saved : m_savedLayouts)
        if (live.count(saved.object) && saved.object->GetID() == saved.id)
            saved.object->RestoreLayoutState(saved.state);
    m_savedLayouts.clear();
}

void LabelRun::Finish(bool success) {
    // The first call decides the outcome; later ones, the destructor's included, change nothing.
    if (m_finished) return;
    m_finished = true;
    RestoreLayouts();
    m_data->Finish(success);
    // Replacement paths reach the label only after a successful run.
    if (!success) return;
    for (const auto& [oldPath, newPath] : m_data->ReplacedMergeFiles())
        m_label.RemapMergeFile(oldPath, newPath);
}

QStringList LabelRun::DataErrors() const {
    return m_data->Errors();
}

QDateTime LabelRun::Clock() const {
    return m_data->Clock();
}

void LabelRun::SetClock(const QDateTime& clock) {
    m_data->SetClock(clock);
}
