#pragma once
// The Dimensions page of bar codes: the density (narrow-element width) in one of five formats, the bar
// height, the anchor point and the bar and space adjustments in printer dots. For one bar code it also
// shows the density as characters per inch, dots per narrow bar and mils at the sheet's printer resolution,
// and converts the density when the user picks another format. Two-dimensional codes have no such
// dimensions: the page is there, disabled.

#include "properties/CPropInterface.h"

#include <cstdint>

class CBarCode;

class CBarcodeDimensionsPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 153;
    static constexpr int IDC_DENSITY = 1148;
    static constexpr int IDC_DENSITY_FORMAT = 1147;
    static constexpr int IDC_DOTS = 1149;
    static constexpr int IDC_CPI = 1150;
    static constexpr int IDC_MILS = 1151;
    static constexpr int IDC_HEIGHT = 1152;
    static constexpr int IDC_HEIGHT_UNITS = 1226;
    static constexpr int IDC_ANCHOR_LEFT = 1033;
    static constexpr int IDC_ANCHOR_CENTER = 1034;
    static constexpr int IDC_ANCHOR_RIGHT = 1035;
    static constexpr int IDC_BAR_ADJUST = 1154;
    static constexpr int IDC_SPACE_ADJUST = 1155;
    static constexpr double kMaxDensity = 9000.0;

    CBarcodeDimensionsPage(bool twoDimensional, int resolution);

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    // After a symbology change: a two-dimensional code disables the page.
    void SetTwoDimensional(bool on);

    // The fields, as the page holds them (markers for mixed values).
    double density;
    uint8_t densityFormat = 0xFF;
    float height;
    int32_t anchor = -1;
    int32_t barAdjust = -1;
    int32_t spaceAdjust = -1;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnDensityChanged();
    void OnDensityFormatChanged();
    // Fills the three figures for the first bar code with the page's density and format.
    void ShowDensityFigures();
    CBarCode* FirstBarCode() const;
    QString FirstData() const;

    bool twoDimensional_;
    int resolution_;
    bool severalObjects_ = false;
    double loadedDensity_ = 0;
    uint8_t loadedFormat_ = 0;
    bool busy_ = false;
    // What the density and height edits showed (rounded): left unchanged, nothing is written.
    double shownDensity_ = 0;
    bool densityShown_ = false;
    uint8_t shownFormat_ = 0xFF;
    float shownHeight_ = 0;
};
