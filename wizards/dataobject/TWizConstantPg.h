#pragma once
// "Constant Data Source": the fixed text of the object (line breaks kept).

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

class TWizConstantPg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10012;
    static constexpr int IDC_TEXT = 1001;

    TWizConstantPg();

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;

    QString text;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;
};
