#pragma once
// "Stepping Guide": after a guide is dropped in stepping mode, a number of guides at a separation (inches)
// beyond it.

#include "framework/ui/dialogs/dialog.h"

class CQuorviID32Doc;

class CStepGuideDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 164;
    static constexpr int IDC_SEPARATION = 1066;
    static constexpr int IDC_COUNT = 1067;

    explicit CStepGuideDlg(QWidget* parent = nullptr);

    // Guides at start + k × separation for k = 1 to count (start in inches, growing down or right), cut
    // short at the label's edge; returns how many were placed.
    int PlaceGuides(CQuorviID32Doc& doc, float start, bool vertical) const;

    int count = 0;
    float separation = 2.0f;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
