/*
 * Judges one label at a time against its own bounds, the printer's printable area and the data of
 * its objects. The constructor works out the printable area once; Check then lays out each object,
 * tests it by its class, follows its data source to failed formulas and finally tests its
 * position. The results are only reported: what a problem does to the label is decided elsewhere.
 * Layout changes the label's objects, so two checks on the same label must not overlap.
 */
#include "qvd32/run/LabelScanner.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/LabelDataRun.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/run/PrintOptions.h"
#include "qvd32/run/ScanInvalidBarCodeError.h"
#include "qvd32/run/ScanInvalidFormulaError.h"
#include "qvd32/run/ScanLowResBarCodeError.h"

#include <deque>
#include <set>

namespace {

constexpr double kMmPerMil = 0.0254;

// The printer's unreachable band (given for the paper as it lies in the printer) as margins of the
// label's page, which the orientation turns on the paper.
QMarginsF PageMargins(const QMarginsF& paper, int orientation) {
    switch (orientation & 3) {
    case 1: // the page's top runs down the paper's right edge
        // The result is in left, top, right, bottom order: paper margins of 10, 20, 30, 40 become
        // 20, 30, 40, 10 here.
        return {paper.top(), paper.right(), paper.bottom(), paper.left()};
    case 2:
        return {paper.right(), paper.bottom(), paper.left(), paper.top()};
    case 3:
        return {paper.bottom(), paper.left(), paper.top(), paper.right()};
    default:
        return paper;
    }
}

} // namespace

// The options are held by reference and must outlive the scanner. The printable area keeps the
// page size and orientation of this moment, while the minimum bar width is read at each check.
LabelScanner::LabelScanner(CQVDLabel& label, const PrintOptions& options, const RefDevice& printer)
    : m_label(label), m_options(options), m_printer(printer) {
    const QSize page = label.GetPageSize();
    const QMarginsF m = PageMargins(printer.printableMarginsTw, options.orientation);
    // With y pointing up, positions below the page's top are negative: a page 1000 high with a
    // bottom margin of 50 has its lower limit at -950.
    m_printable = {m.left(), -m.top(), page.width() - m.right(), -(page.height() - m.bottom())};
}

bool LabelScanner::IsClipped(const RunItem& item, QPoint cell) const {
    const TwRect box = item.object->GetBoundingBox();
    const CLabelLayout& layout = m_label.GetLayout();
    const QSize size = layout.GetLabelSize();
    // The label spans 0 to its width and 0 down to minus its height; touching an edge exactly is
    // not clipping.
    if (box.left < 0 || box.right > size.width() || box.top > 0 || box.bottom < -size.height()) return true;
    // The page test moves the box to its cell, so the same object can pass in one cell and be
    // clipped in another.
    const QPoint off = layout.GetLabelOffset(cell) - layout.GetRawPosition();
    return box.left + off.x() < m_printable.left || box.right + off.x() > m_printable.right ||
           box.top + off.y() > m_printable.top || box.bottom + off.y() < m_printable.bottom;
}

// Searches breadth first from the object's source through the sources it refers to, and returns
// the first non-zero formula error, or 0 if there is none.
int LabelScanner::FailedFormula(int dsId, LabelDataRun& data) const {
    std::set<int> seen;
    std::deque<int> queue{dsId};
    while (!queue.empty()) {
        const int id = queue.front();
        queue.pop_front();
        // Sources can be shared or refer back to each other; visiting each id once keeps the loop
        // finite.
        if (!seen.insert(id).second) continue;
        const CDataSource* ds = m_label.GetDataSource(id);
        if (!ds) continue;
        if (ds->GetKind() == kSourceFormula)
            if (const int error = data.FormulaError(id)) return error;
        for (int ref : ds->GetDSs())
            queue.push_back(ref);
    }
    return 0;
}

std::vector<std::unique_ptr<ScanError>> LabelScanner::Check(const RunLabel& runLabel, LabelDataRun& data) const {
    std::vector<std::unique_ptr<ScanError>> errors;
    // Cells count from 0 with the column in x: cell (2, 0) is reported as row 1, column 3.
    const int row = runLabel.cell.y() + 1, column = runLabel.cell.x() + 1;
    const bool printEmptyBarCodes = m_label.GetPreferences()->GetPrintEmptyBarCodes();
    bool anythingPrints = false;

    for (const RunItem& item : runLabel.items) {
        CLabelObj* obj = item.object;
        // This must come before the tests below, since IsClipped reads the bounding box from the
        // object itself.
        obj->Layout(item.TextPtr());
        const ScanObjError::ObjectInfo info{m_label.GetFieldName(obj), obj->GetKind() & 0xFF00, obj->GetID(),
                                            item.text};
        auto report = [&](int code) { errors.push_back(std::make_unique<ScanObjError>(code, row, column, info)); };
        bool prints = true;

        if (const auto* bc = dynamic_cast<const CBarCode*>(obj)) {
            int err = 0, hint = 0;
            if (item.text.isEmpty()) {
                prints = false;
                // The preference only silences the report; the empty bar code still does not count
                // as printing, so the label can be reported as blank.
                if (!printEmptyBarCodes) report(kScanEmptyObject);
            } else if (!bc->CheckData(bc->preamble + item.text + bc->postamble, err, hint)) {
                prints = false;
                errors.push_back(std::make_unique<ScanInvalidBarCodeError>(row, column, info, hint));
            } else {
                const CBarCode::PrintedResolution r = bc->GetPrintedResolution(item.text, m_printer.dpiX);
                // A width of 0 means the symbol could not be measured: nothing to judge.
                // A bar of exactly the minimum width is readable: the way through millimetres must not make
                // 6 dots at 600 dpi (10 mils) count as narrower than 10 mils.
                constexpr double kMilsTolerance = 1e-6;
                // Three dots at 300 dpi are 0.254 mm, or 10 mils, and pass the default limit; two
                // dots are about 6.67 mils and are reported.
                const bool tooNarrow = r.narrowMm > 0 && r.narrowMm / kMmPerMil <
                                                             m_options.minReadableResolution - kMilsTolerance;
                if (tooNarrow || (r.narrowMm > 0 && !r.withinMargin))
                    errors.push_back(std::make_unique<ScanLowResBarCodeError>(row, column, info, r.narrowMm));
            }
        } else if (const auto* image = dynamic_cast<const CImage*>(obj)) {
            // An empty value shows the embedded picture; with none there is nothing to print.
            if ((!item.hasText || item.text.isEmpty()) && image->GetEmbeddedKind() == CImage::kNone) {
                prints = false;
                report(kScanEmptyObject);
            } else if (!image->IsPictureReadable(item.TextPtr())) {
                prints = false;
                report(kScanInvalidPicture);
            }
        } else if (const auto* rich = dynamic_cast<const CRichText*>(obj)) {
            if (!rich->IsPrintable(item.TextPtr())) {
                prints = false;
                report(kScanRichText);
            } else if (item.hasText && item.text.isEmpty()) {
                // Empty rich text is not reported itself, unlike an empty CText, but it does not
                // keep the label from being blank.
                prints = false;
            }
        } else if (dynamic_cast<const CText*>(obj)) {
            if (item.text.isEmpty()) {
                prints = false;
                report(kScanEmptyObject);
            }
        }

        // A failed formula is reported in addition to the findings above and leaves prints
        // unchanged.
        if (const auto* dataObj = dynamic_cast<const CDataObject*>(obj); dataObj && dataObj->GetDataSourceId() > 0)
            if (const int error = FailedFormula(dataObj->GetDataSourceId(), data))
                errors.push_back(std::make_unique<ScanInvalidFormulaError>(row, column, info, error));

        if (prints && IsClipped(item, runLabel.cell)) report(kScanClipped);
        anythingPrints = anythingPrints || prints;
    }
    // A label without items ends here too. Shapes match none of the class tests and count as
    // printing.
    if (!anythingPrints) errors.push_back(std::make_unique<ScanError>(kScanBlankLabel, row, column));
    return errors;
}
