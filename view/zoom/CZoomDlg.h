#pragma once
// "Zoom": a preset percentage (200, 100, 75, 50), a fit mode (Page Width, Whole Page) or a typed percentage
// with a spin button.

#include "framework/ui/dialogs/dialog.h"

class CZoomDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 145;
    static constexpr int IDC_ZOOM_200 = 1082; // first of the radio group; 1083 100%, 1084 75%, 1085 50%
    static constexpr int IDC_PAGE_WIDTH = 1086;
    static constexpr int IDC_WHOLE_PAGE = 1087;
    static constexpr int IDC_PERCENT = 1066;
    static constexpr int IDC_PERCENT_SPIN = 1088;

    explicit CZoomDlg(QWidget* parent = nullptr);

    // 0 no fit (no radio chosen), 1 Page Width, 2 Whole Page.
    void SetFitMode(int mode);
    int GetFitMode() const;
    // Shown as percent = factor x 100, rounded half away from zero.
    void SetZoom(float zoom);
    // The percent read as unsigned, divided by 100.
    float GetZoom() const { return float(percent_) / 100.0f; }

    // The spin button: a delta of 0 or less raises the percentage by one up to 1000, a positive one lowers it
    // down to 1 (the up arrow sends -1, the down arrow +1).
    void OnSpinDelta(int delta);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnPreset(int choice, unsigned percent);
    void OnFit();
    void OnPercentTyped();
    // The edit's number when it holds one; the stored percentage otherwise (no message while typing).
    unsigned TypedPercent() const;

    int choice_ = -1; // 0..5 in the order of the radio buttons, -1 none
    unsigned percent_ = 1;
};
