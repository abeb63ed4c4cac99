#pragma once
// "Space Objects": the gap that Horizontally ... and Vertically ... leave between neighbouring objects, typed in
// the document's units and handed back in inches.

#include "framework/ui/dialogs/dialog.h"

class CSpaceObjectsDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDC_UNITS = 1524;

    // The distance after OK, in inches.
    float distance = 0.0f;

protected:
    CSpaceObjectsDlg(unsigned templateId, int editId, unsigned prompt, int documentUnits, QWidget* parent);
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    int editId_;
    unsigned prompt_;
    int units_;
};

class CSpaceHorizDlg : public CSpaceObjectsDlg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 177;
    static constexpr int IDC_DISTANCE = 1066;
    explicit CSpaceHorizDlg(int documentUnits, QWidget* parent = nullptr);
};

class CSpaceVertDlg : public CSpaceObjectsDlg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 178;
    static constexpr int IDC_DISTANCE = 1134;
    explicit CSpaceVertDlg(int documentUnits, QWidget* parent = nullptr);
};
