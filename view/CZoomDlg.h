#pragma once
// "Zoom": a fit mode (none, page width, whole page) or a free zoom in percent.

#include "framework/ui/dialogs/dialog.h"

class CZoomDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 145;
    static constexpr int IDC_FIT_NONE = 1000;
    static constexpr int IDC_FIT_WIDTH = 1001;
    static constexpr int IDC_FIT_PAGE = 1002;
    static constexpr int IDC_PERCENT = 1003;

    explicit CZoomDlg(QWidget* parent = nullptr);

    void SetFitMode(int mode) { fitMode_ = mode; }
    int GetFitMode() const { return fitMode_; }
    // Shown as percent = factor × 100, rounded half away from zero.
    void SetZoom(float zoom);
    // The percent read as unsigned, divided by 100.
    float GetZoom() const { return float(percent_) / 100.0f; }

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    int fitMode_ = 0;
    unsigned percent_ = 100;
};
