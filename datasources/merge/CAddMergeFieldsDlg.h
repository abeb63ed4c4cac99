#pragma once
// "Add Label Fields": the fields of one merge file, each with a check box (all checked at start), to be
// added to the label as texts, Code 39 bar codes or pictures, one object per field or one object for all.

#include "framework/ui/dialogs/dialog.h"

#include <QStringList>
#include <QtGlobal>

#include <vector>

class CAddMergeFieldsDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 233;
    static constexpr int IDC_FIELDS = 1145;
    static constexpr int IDC_SELECT_ALL = 1076;
    static constexpr int IDC_UNSELECT_ALL = 1142;
    static constexpr int IDC_TOGGLE_ALL = 1209;
    static constexpr int IDC_COMBINE = 1210;
    static constexpr int IDC_AS_TEXT = 1211;
    static constexpr int IDC_AS_BAR_CODE = 1212;
    static constexpr int IDC_AS_PICTURE = 1213;

    CAddMergeFieldsDlg(const QStringList& names, const std::vector<quint16>& indexes, QWidget* parent = nullptr);

    // After OK: the field indexes of the checked lines in list order.
    const std::vector<quint16>& GetChosenFields() const { return chosen_; }
    bool GetCombine() const { return combine_ != 0; }
    // 0x0100 text, 0x0300 bar code, 0x0500 picture.
    quint16 GetObjectKind() const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void SetAllChecks(int how); // 0 uncheck, 1 check, 2 invert

    QStringList names_;
    std::vector<quint16> indexes_;
    std::vector<quint16> chosen_;
    int combine_ = 0;
    int fieldType_ = 0;
};
