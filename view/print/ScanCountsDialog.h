#pragma once
// The part that Print Summary and Scan Labels share: one row per scan result code with its name and its
// count (and, in Scan Labels, its action combo), a total, and "View..." for the report.

#include "framework/ui/dialogs/dialog.h"

#include <array>

class CPrintSummaryCombo;
class QGridLayout;
class ScanLabelInfo;
class TPrintSummary;

// The number of each scan result code (0 to 7) in a scan result, and of all of them (other codes count
// only toward the total).
struct ScanResultCounts {
    std::array<int, 8> byCode{};
    int total = 0;
    static ScanResultCounts Of(const ScanLabelInfo* info);
};

class ScanCountsDialog : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDC_VIEW = 1296;
    static constexpr int IDC_TOTAL = 10025;
    // The count control of each code.
    static constexpr std::array<int, 8> kCountIds{10012, 10013, 10019, 10020, 10021, 10022, 10023, 10024};

    ScanCountsDialog(unsigned templateId, TPrintSummary* summary, QWidget* parent);

protected:
    // The grid of names and counts; with combos, code c's combo goes into its row beside the count.
    QGridLayout* CreateCountGrid(const std::array<CPrintSummaryCombo*, 8>* combos = nullptr);
    // Counts the result into the count controls.
    void ShowCounts(const ScanLabelInfo* info);
    void OnView();

    TPrintSummary* summary_; // not owned
};
