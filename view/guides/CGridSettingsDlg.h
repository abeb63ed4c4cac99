#pragma once
// "Grid Settings": the grid's style, spacing (in the document's unit), frequency and colour.

#include "framework/core/gdi.h"
#include "framework/ui/dialogs/dialog.h"

class CColorCombo;
class TGrid;

class CGridSettingsDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 165;
    static constexpr int IDC_RESOLUTION_X = 1066;
    static constexpr int IDC_RESOLUTION_Y = 1067;
    static constexpr int IDC_FREQUENCY_X = 1068;
    static constexpr int IDC_FREQUENCY_Y = 1069;
    static constexpr int IDC_MORE_COLOURS = 1076;
    static constexpr int IDC_LINED = 1106;
    static constexpr int IDC_POINT = 1107;
    static constexpr int IDC_CROSS_HAIRS = 1108;
    static constexpr int IDC_COLOUR = 1110;
    static constexpr int IDC_UNITS_X = 1245;
    static constexpr int IDC_UNITS_Y = 1246;

    // unit: the document's unit code, in which the resolutions are shown.
    explicit CGridSettingsDlg(unsigned unit, QWidget* parent = nullptr);

    void SetFromGrid(const TGrid& grid);
    void GetToGrid(TGrid& grid) const;

    int style = -1;
    float resolutionX = 0.0f;
    float resolutionY = 0.0f;
    int frequencyX = 0;
    int frequencyY = 0;
    fw::ColorRef colour = 0;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    // "More...": the colour chooser on the current colour; its choice becomes the combo's colour.
    void OnMoreColours();

    unsigned unit_;
};
