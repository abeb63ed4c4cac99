#pragma once
// The "Printing" page: printer capabilities the print uses, the page offsets (inches), what a print does
// with each kind of scan finding, and the program that shows the print summary.

#include "app/preferences/CPrefPage.h"

#include <array>

class CPrintingPage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 143;
    enum : int {
        IDC_OVERRIDE_PAPER = 1060,
        IDC_PRINTER_COPIES = 1061,
        IDC_SIMULATE_COLOR = 1062,
        IDC_PCL_COMMANDS = 1063,
        IDC_OPTIMIZE_RASTER = 1064,
        IDC_DITHER = 1065,
        IDC_TOP_OFFSET = 1066,
        IDC_SIDE_OFFSET = 1067,
        IDC_VIEWER = 1075,
        IDC_BROWSE = 1076,
    };
    // The action combos in the order of the record's print summary actions.
    static constexpr std::array<int, 8> kActionCombos{1069, 1070, 1071, 1072, 1074, 1073, 1077, 1078};

    explicit CPrintingPage(QWidget* parent = nullptr);

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    std::array<int, 6> checks{}; // IDC_OVERRIDE_PAPER to IDC_DITHER
    float topOffset = 0;         // inches
    float sideOffset = 0;        // inches
    std::array<int, 8> actions{};
    QString viewerPath;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnBrowseViewer();
};
