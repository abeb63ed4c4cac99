#pragma once
// Checks one label of a run before it prints: clipped objects, pictures that cannot be read, bar-code data
// the symbology rejects or that prints too narrow, empty objects, a label on which nothing prints, failed
// formulas and rich text that does not fit. Objects are laid out for their data as a side effect.

#include "qvd32/draw/RefDevice.h"
#include "qvd32/run/RunLabel.h"
#include "qvd32/run/ScanError.h"

#include <memory>
#include <vector>

class CQVDLabel;
class LabelDataRun;
struct PrintOptions;

class LabelScanner {
public:
    LabelScanner(CQVDLabel& label, const PrintOptions& options, const RefDevice& printer);

    // Problems of the label in finding order.
    std::vector<std::unique_ptr<ScanError>> Check(const RunLabel& label, LabelDataRun& data) const;

private:
    struct Area {
        double left, top, right, bottom; // drawing twips relative to the page's top-left, y up
    };
    bool IsClipped(const RunItem& item, QPoint cell) const;
    int FailedFormula(int dsId, LabelDataRun& data) const;

    CQVDLabel& m_label;
    const PrintOptions& m_options;
    RefDevice m_printer;
    Area m_printable{};
};
