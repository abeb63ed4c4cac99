#pragma once
// First page of the connection wizard: the kind of database (the kinds this machine can use).

#include "wizards/base/TWizardPageBase.h"

class TDbConnectionKind;

class TDbConnectionTypePg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 90405;
    static constexpr int IDC_KINDS = 1410;
    static constexpr int IDC_DESCRIPTION = 1412;

    TDbConnectionTypePg();

    // The kind chosen (or set before the page shows); null when none is available.
    const TDbConnectionKind* GetKind() const { return kind_; }
    void SetKind(const TDbConnectionKind* kind);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void ShowDescription();

    const TDbConnectionKind* kind_ = nullptr;
};
