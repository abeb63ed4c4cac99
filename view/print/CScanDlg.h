#pragma once
// "Scan Labels": scans a number of labels without printing, shows how many problems of each kind the
// scan found and writes the report; the actions chosen per problem are what OK hands back.

#include "qvd32/run/PrintOptions.h"
#include "view/print/ScanCountsDialog.h"

class CQVDLabel;
struct RefDevice;

class CScanDlg : public ScanCountsDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10004;
    static constexpr int IDC_LABEL_COUNT = 10003;
    static constexpr int IDC_BEGIN = 3019;
    static constexpr int kMaxLabelCount = 10000;
    // The action combo of each code.
    static constexpr std::array<int, 8> kComboIds{1069, 10005, 10006, 10007, 1074, 1073, 1077, 10011};

    explicit CScanDlg(QWidget* parent = nullptr);

    // Before DoModal: a copy of the options, the device to measure with, the label and the report writer
    // (none owned), and the number of labels offered.
    void Init(const RefDevice* reference, const PrintOptions& options, CQVDLabel* label, int count,
              TPrintSummary* summary);
    // After OK: the options with the chosen actions.
    const PrintOptions& GetOptions() const { return options; }

    // The combos for the codes 7, 6, ..., 0 in this order.
    std::array<CPrintSummaryCombo*, 8> combos{};
    int labelCount = 1;
    PrintOptions options;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    CPrintSummaryCombo* ComboOf(int code) const { return combos[size_t(7 - code)]; }
    void OnBegin();

    const RefDevice* reference_ = nullptr;
    CQVDLabel* label_ = nullptr;
};
