#pragma once
// "Preamble and Postamble" of the bar-code wizard: up to ten characters printed before and after the data.

#include "wizards/base/TWizardPageBase.h"

class TBCWizPrePostamblePg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10016;
    static constexpr int IDC_PREAMBLE = 1205;
    static constexpr int IDC_POSTAMBLE = 1128;
    static constexpr int kMaxLength = 10;

    TBCWizPrePostamblePg();

    QString preamble;
    QString postamble;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
};
