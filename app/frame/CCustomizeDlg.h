#pragma once
// Tools > Customize...: shows and hides the main window's toolbars and single buttons on them. OK applies
// the choice and keeps the hidden buttons in the profile, so that they stay hidden after a restart.

#include "framework/ui/dialogs/dialog.h"

class CMainFrame;
class QTreeWidget;

class CCustomizeDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 35001;
    // One top-level item per bar (checked: shown), a child per button (checked: on the bar); the item data
    // is the bar's or the button's command id.
    static constexpr int IDC_BARS = 1000;

    explicit CCustomizeDlg(CMainFrame& frame, QWidget* parent = nullptr);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CMainFrame& frame_;
    QTreeWidget* bars_ = nullptr;
};
