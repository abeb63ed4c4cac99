#pragma once
// The label wizard's third page, "Layout Properties": the horizontal and vertical pitch, or even spacing.

#include "wizards/base/TWizardPageBase.h"

class CLabelLayout;
class TLabelWizard;

class TLblWizLayoutPropertiesPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10007;
    enum : int { IDC_HORZ_PITCH = 1066, IDC_VERT_PITCH = 1067, IDC_AUTO_SPACING = 1386, IDC_AUTO_NOTE = 1387 };

    explicit TLblWizLayoutPropertiesPg(TLabelWizard* wizard);

    void LoadLayoutProperties(const CLabelLayout& layout, int units);
    void StoreLayoutProperties(CLabelLayout& layout, int units);
    void SetUnitsCaptions() override;
    bool OnSetActive() override;
    // The wizard's labels fit on its page.
    bool CanAutoSpace();

    float horzPitch = 0, vertPitch = 0;
    int pageUnits = 1;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    // Set while the fields and the controls are exchanged: the previews their changes ask for read the fields.
    bool exchanging_ = false;
    void OnAutomaticSpacing();
    void ConvertToWizardUnits(int units);

    TLabelWizard* wizard_;
};
