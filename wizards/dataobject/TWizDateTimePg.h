#pragma once
// "Date and Time Data Source": the format in which the date and time are printed.

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

class TWizDateTimePg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10015;
    static constexpr int IDC_FORMATS = 1143;

    TWizDateTimePg();

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;

    // The engine's format code; -1 until loaded.
    int format = -1;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    void ReadSelection();
};
