#pragma once
// The label wizard's last page, "New Label Summary": what Finish will make, and saving it as a user layout.

#include "wizards/base/TWizardPageBase.h"

#include <QString>

class TLabelWizard;

class TLblWizSummaryPage : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 10008;
    enum : int {
        IDC_NAME = 1066,
        IDC_SAVE = 1388,
        IDC_DESIGN_MODE = 1389,
        IDC_PAGE_SIZE = 1390,
        IDC_MARGINS = 1391,
        IDC_ROWS = 1392,
        IDC_COLUMNS = 1393,
        IDC_SHAPE = 1394,
        IDC_LABEL_SIZE = 1395,
        IDC_SAVE_SUCCESSFUL = 1445,
        IDC_SAVE_FAILED = 1446,
    };

    explicit TLblWizSummaryPage(TLabelWizard* wizard);
    bool OnSetActive() override;

    QString layoutName;

protected:
    void CreateControls() override;

private:
    void OnNameChange();
    void OnSave();

    TLabelWizard* wizard_;
};
