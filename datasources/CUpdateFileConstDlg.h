#pragma once
// "Enter Value": after a label is opened, offers one data object's value for a new entry: the field name,
// for a bar code its symbology and the characters it accepts, and the current value. A typed bar-code
// value is checked before it is stored; "Accept Default Value" stores the current value as it is.

#include "framework/ui/dialogs/dialog.h"

class CDataSource;
class CLabelObj;
class CQVDLabel;

class CUpdateFileConstDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 268;
    static constexpr int IDC_VALUE = 1066;
    static constexpr int IDC_FIELD_NAME = 1300;
    static constexpr int IDC_BARCODE_TYPE_LABEL = 1301;
    static constexpr int IDC_BARCODE_TYPE = 1302;
    static constexpr int IDC_HINT = 1303;
    static constexpr int IDC_ACCEPT_DEFAULT = 3;

    explicit CUpdateFileConstDlg(QWidget* parent = nullptr);

    // Borrows the object and the label; the data source is the label's source of the object.
    void SetObject(CLabelObj* object, CQVDLabel* label);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnAcceptDefault();

private:
    CLabelObj* object_ = nullptr;
    CDataSource* dataSource_ = nullptr;
    CQVDLabel* label_ = nullptr;
};
