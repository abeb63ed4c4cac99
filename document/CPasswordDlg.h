#pragma once
// "Enter Password": asks for one password. It checks nothing itself; the caller compares the entry.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class CPasswordDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 212;
    static constexpr int IDC_PASSWORD = 1067;

    explicit CPasswordDlg(QWidget* parent = nullptr);
    ~CPasswordDlg() override;

    QString m_password;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
