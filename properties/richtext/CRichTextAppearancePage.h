#pragma once
// The Appearance page of the rich-text sheet: the size of the text box, how the text is fitted (none, to a
// line, to the box) between a smallest and a largest font size, its vertical alignment in the box and its
// rotation in right angles. A rotation the combo cannot show (30 degrees) is kept unless the user picks one.

#include "properties/CPropInterface.h"

#include <cstdint>

class CRichTextAppearancePage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1562;
    static constexpr int IDC_WIDTH = 1008;
    static constexpr int IDC_HEIGHT = 1009;
    static constexpr int IDC_MAX_FONT = 1067;
    static constexpr int IDC_MIN_FONT = 1068;
    static constexpr int IDC_FIT_NONE = 1143;
    static constexpr int IDC_FIT_LINE = 1144;
    static constexpr int IDC_FIT_BOX = 1145;
    static constexpr int IDC_TOP = 1146;
    static constexpr int IDC_CENTER = 1147;
    static constexpr int IDC_BOTTOM = 1148;
    static constexpr int IDC_ROTATION = 1202;
    static constexpr unsigned kMsgMaxBelowMin = 90201;

    CRichTextAppearancePage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    float width;
    float height;
    float minFontSize; // points
    float maxFontSize; // points
    int32_t fit = -1;
    int32_t vertAlign = -1;
    float rotation;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    static int DocumentUnits();
};
