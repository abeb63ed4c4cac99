#pragma once
// "Place Guides": rows of horizontal and vertical guides at a start and separation in the document's unit,
// optionally after clearing the guides there are.

#include "framework/ui/dialogs/dialog.h"

class CQuorviID32Doc;

class CPlaceGuidesDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 163;
    static constexpr int IDC_CLEAR_FIRST = 1104;
    static constexpr int IDC_H_START = 1066;
    static constexpr int IDC_H_SEPARATION = 1067;
    static constexpr int IDC_H_COUNT = 1068;
    static constexpr int IDC_V_START = 1069;
    static constexpr int IDC_V_SEPARATION = 1070;
    static constexpr int IDC_V_COUNT = 1071;
    static constexpr int IDC_UNITS_FIRST = 1351; // 1351 to 1354

    explicit CPlaceGuidesDlg(unsigned unit, QWidget* parent = nullptr);

    // Adds the guides to the document (clearing it first when asked); returns how many were added. Rows
    // that do not fit on the label are cut short, which the caller is told through capped.
    int PlaceGuides(CQuorviID32Doc& doc, bool* capped = nullptr) const;

    int clearFirst = 0;
    unsigned horizontalCount = 0;
    float horizontalSeparation = 2.0f;
    float horizontalStart = 0.0f;
    unsigned verticalCount = 0;
    float verticalSeparation = 2.0f;
    float verticalStart = 0.0f;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    unsigned unit_;
};
