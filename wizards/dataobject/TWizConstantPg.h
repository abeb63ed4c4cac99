#pragma once
// "Constant Data Source": the fixed text of the object (line breaks kept), its misspelt words underlined as
// they are typed when the preferences ask for it.

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

class TWizConstantPg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10012;
    static constexpr int IDC_TEXT = 1001;

    TWizConstantPg();
    ~TWizConstantPg() override;

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;

    QString text;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;

private:
    bool attached_ = false;
};
