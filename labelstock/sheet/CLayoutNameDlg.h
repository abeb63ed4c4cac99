#pragma once
// Asks for the name of a user layout: at most 47 characters, OK only while the name is not empty.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class CLayoutNameDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 211;
    static constexpr int IDC_NAME = 1066;

    explicit CLayoutNameDlg(QWidget* parent = nullptr);

    QString name;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnNameChange();
};
