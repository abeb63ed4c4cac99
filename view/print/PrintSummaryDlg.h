#pragma once
// "Print Summary": how many labels of the print just made had each kind of scan problem, with "View..."
// for the full report. Neither the scan result nor the report writer is owned.

#include "view/print/ScanCountsDialog.h"

class PrintSummaryDlg : public ScanCountsDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 269;

    PrintSummaryDlg(const ScanLabelInfo* info, TPrintSummary* summary, QWidget* parent = nullptr);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    const ScanLabelInfo* info_;
};
