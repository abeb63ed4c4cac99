#pragma once
// The Color page of bar codes: the colours of the bars, the spaces (which may be transparent), the
// human-readable text, its fill and its shadow, each from a colour list or the colour chooser.

#include "framework/core/gdi.h"
#include "properties/CPropInterface.h"

class CBarCodeColorPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 150;
    static constexpr int IDC_BAR = 1132;
    static constexpr int IDC_BAR_MORE = 1133;
    static constexpr int IDC_SPACE = 1134;
    static constexpr int IDC_SPACE_MORE = 1135;
    static constexpr int IDC_TEXT = 1136;
    static constexpr int IDC_TEXT_MORE = 1137;
    static constexpr int IDC_FILL = 1138;
    static constexpr int IDC_FILL_MORE = 1139;
    static constexpr int IDC_SHADOW = 1140;
    static constexpr int IDC_SHADOW_MORE = 1141;

    CBarCodeColorPage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    // The colours (0xFFFFFFFF while the bar codes differ).
    fw::ColorRef shadowColor = 0xFFFFFFFFu;
    fw::ColorRef fillColor = 0xFFFFFFFFu;
    fw::ColorRef textColor = 0xFFFFFFFFu;
    fw::ColorRef spaceColor = 0xFFFFFFFFu;
    fw::ColorRef barColor = 0xFFFFFFFFu;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
