#pragma once
// "Enter User Information": asks the markup author's name, initials (at most 3 characters) and e-mail at
// the first start. It can only be left through OK, with a name and initials given.

#include "framework/ui/dialogs/dialog.h"

class CPromptUserInformationDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 288;
    static constexpr int IDC_NAME = 1066;
    static constexpr int IDC_INITIALS = 1067;
    static constexpr int IDC_EMAIL = 1075;

    explicit CPromptUserInformationDlg(QWidget* parent = nullptr);

    QString name;
    QString initials;
    QString email;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
};
