#pragma once
// "Serial Number Data Source": mask, starting value, increment and how many labels use each value, five
// mask examples and the first value the mask gives. The numbers are checked when their field is left and
// on Finish; typing is never interrupted (a "-" typed first is no error yet).

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

#include <cstdint>

class TWizSerialNumberPg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10013;
    static constexpr int IDC_MASK = 1066;
    static constexpr int IDC_EXAMPLES = 1413;
    static constexpr int IDC_START = 1414;
    static constexpr int IDC_INCREMENT = 1068;
    static constexpr int IDC_REPEAT = 1416;
    static constexpr int IDC_RESULT = 1494;

    TWizSerialNumberPg();

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;

    QString mask;
    long long start = 0;
    long long increment = 0;
    unsigned repeat = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;

private:
    void FillExamples();
    void UpdatePreview();
    void CheckNumberLeft();

    bool checking_ = false;
};
