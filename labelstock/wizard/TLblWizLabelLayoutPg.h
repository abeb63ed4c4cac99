#pragma once
// The label wizard's second page, "Label Layout": rows and columns, the label's shape, size and type.

#include "wizards/base/TWizardPageBase.h"

class CLabelLayout;
class CLabelTypeCombo;
class TLabelWizard;

class TLblWizLabelLayoutPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10006;
    enum : int {
        IDC_WIDTH = 1008,
        IDC_HEIGHT = 1009,
        IDC_ROWS = 1066,
        IDC_COLUMNS = 1372,
        IDC_RECTANGLE = 1378,
        IDC_ROUNDED = 1379,
        IDC_ELLIPSE = 1380,
        IDC_TYPE = 1536,
    };

    explicit TLblWizLabelLayoutPg(TLabelWizard* wizard);

    void LoadLabelLayout(const CLabelLayout& layout, int units);
    void StoreLabelLayout(CLabelLayout& layout, int units);
    void SetUnitsCaptions() override;
    bool OnSetActive() override;

    int rows = 1, columns = 1;
    int shapeIndex = 0;
    float labelWidth = 0, labelHeight = 0;
    int labelType = 0;
    int pageUnits = 1;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    // Set while the fields and the controls are exchanged: the previews their changes ask for read the fields.
    bool exchanging_ = false;
    void ConvertToWizardUnits(int units);

    TLabelWizard* wizard_;
    CLabelTypeCombo* type_ = nullptr;
};
