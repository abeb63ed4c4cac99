#pragma once
// "Select Field": picks one of the label's data objects (listed by field name, sorted) as a field of a
// merge/link source.

#include "framework/ui/dialogs/dialog.h"

class CLabelObj;
class CQVDLabel;

class CSelLblFieldDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 175;
    static constexpr int IDC_FIELD_LIST = 1145;

    explicit CSelLblFieldDlg(QWidget* parent = nullptr);

    // exclude: the object being edited, which cannot join itself.
    void SetLabel(CQVDLabel* label, const CLabelObj* exclude = nullptr) {
        label_ = label;
        exclude_ = exclude;
    }
    // The chosen data-source id; -1 until OK.
    int GetDataSourceId() const { return chosenId_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CQVDLabel* label_ = nullptr;
    const CLabelObj* exclude_ = nullptr;
    int chosenId_ = -1;
};
