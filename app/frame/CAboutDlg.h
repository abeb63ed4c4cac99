#pragma once
// Help > About QuorviStudio...: the program's name, version and legal notice, and the versions of the
// program's file and of the label engine.

#include "framework/ui/dialogs/dialog.h"

class CAboutDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 100;
    // The version after the program's name, and the versions of the program and the label engine
    // ("X.X.X.X" until they are filled, empty when they cannot be read).
    static constexpr int IDC_VERSION = 1182;
    static constexpr int IDC_PROGRAM_VERSION = 1183;
    static constexpr int IDC_ENGINE_VERSION = 1184;

    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
};
