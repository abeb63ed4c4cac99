#pragma once
// "Human Readable Properties" of the bar-code wizard: whether the data is printed as text with the bars,
// above or below them and how it is aligned (a two-dimensional symbol places its comment instead).

#include "wizards/base/TWizardPageBase.h"

class CBarCode;
class CDataObjPreview;
class CQVDLabel;

class TBCWizHumanReadablePg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10017;
    static constexpr int IDC_PREVIEW = 1205;
    static constexpr int IDC_PRINT = 1428;
    static constexpr int IDC_ABOVE = 1429;
    static constexpr int IDC_BELOW = 1431;
    static constexpr int IDC_LEFT = 1402;
    static constexpr int IDC_CENTER = 1403;
    static constexpr int IDC_RIGHT = 1404;
    static constexpr int IDC_FULL = 1405;

    TBCWizHumanReadablePg();

    void LoadFrom(const CBarCode* barCode, CQVDLabel* label);
    void SaveTo(CBarCode* barCode);

    bool twoDimensional = false;
    int print = 0;
    int placement = 0;
    int alignment = 0;

    CDataObjPreview* GetPreview() const { return preview_; }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;

private:
    void UpdatePreview();

    CDataObjPreview* preview_ = nullptr;
    const CBarCode* loaded_ = nullptr;
    CQVDLabel* label_ = nullptr;
};
