#pragma once
// "Duplicate": how many rows and columns of copies the selected objects get, their spacing in inches and
// the turn each further copy adds. The defaults repeat the label layout's cells.

#include "framework/ui/dialogs/dialog.h"

class CQVDLabel;

class CDuplicationDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 157;
    static constexpr int IDC_ROWS = 1187;
    static constexpr int IDC_COLUMNS = 1188;
    static constexpr int IDC_ROW_SPACING = 1189;
    static constexpr int IDC_COLUMN_SPACING = 1190;
    static constexpr int IDC_ROTATION = 1007;

    explicit CDuplicationDlg(QWidget* parent = nullptr);

    // Labels across and down, and the layout's repeat distances, as the starting values.
    void SetDefaults(const CQVDLabel* label);

    int columns = 0;
    float columnSpacing = 0.0f; // inches
    float rotation = 0.0f;      // degrees
    int rows = 0;
    float rowSpacing = 0.0f; // inches

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
