#pragma once
// The label wizard's first page, "Page Properties": single- or multi-page design, page size, margins and the
// wizard's unit.

#include "wizards/base/TWizardPageBase.h"

class CQVDLabel;
class CUnitsCombo;
class TLabelWizard;

class TLblWizPageLayoutPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 107;
    enum : int {
        IDC_PAGE_WIDTH = 1008,
        IDC_PAGE_HEIGHT = 1009,
        IDC_SIDE = 1066,
        IDC_TOP = 1067,
        IDC_SINGLE_PAGE = 1363,
        IDC_MULTI_PAGE = 1364,
        IDC_UNITS = 1535,
    };

    explicit TLblWizPageLayoutPg(TLabelWizard* wizard);

    void LoadPageLayout(const CQVDLabel& label, int units);
    void StorePageLayout(CQVDLabel& label, int units);
    void SetUnitsCaptions() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

    float topMargin = 0;
    int designMode = 0;
    float pageWidth = 0, pageHeight = 0, sideMargin = 0;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    // Set while the fields and the controls are exchanged: the previews their changes ask for read the fields.
    bool exchanging_ = false;
    void OnUnitsChange();

    TLabelWizard* wizard_;
    CUnitsCombo* units_ = nullptr;
};
