#pragma once
// First page of every data-object wizard: the field name of the object's data, the object's width and
// height in the document's units, and on which labels of a page it appears. Resizing keeps the object's
// left and upper edges.

#include "wizards/base/TWizardPageBase.h"

class CDataSource;
class CLabelObj;

class TWizNameLocationPg : public TWizardPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10009;
    static constexpr int IDC_NAME = 1066;
    static constexpr int IDC_WIDTH = 1008;
    static constexpr int IDC_HEIGHT = 1009;
    static constexpr int IDC_WIDTH_UNITS = 1367;
    static constexpr int IDC_HEIGHT_UNITS = 1368;
    static constexpr int IDC_SINGLE_LABEL = 1398;
    static constexpr int IDC_ALL_LABELS = 1399;
    static constexpr int IDC_CURRENT_ROW = 1400;
    static constexpr int IDC_CURRENT_COLUMN = 1401;

    TWizNameLocationPg();

    void LoadFrom(const CLabelObj* object, const CDataSource* source);
    void SaveTo(CLabelObj* object, CDataSource* source);

    QString fieldName;
    float width = 0;
    float height = 0;
    int replication = 0;

    void SetUnitsCaptions() override;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;
};
