#pragma once
// The Style page, first page of the shape sheet: what every shape shares (rotation, fill pattern and colours,
// outline colour and width) and the shape type, whose change replaces the edited shapes by shapes of the new
// kind at once (the sheet then exchanges the options page).

#include "framework/core/gdi.h"
#include "properties/CPropInterface.h"

#include <cstdint>

class CShapeStylePage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1554;
    static constexpr int IDC_ROTATION = 1007;
    static constexpr int IDC_FILL_PATTERN = 1046;
    static constexpr int IDC_FOREGROUND = 1047;
    static constexpr int IDC_BACKGROUND = 1048;
    static constexpr int IDC_OUTLINE_COLOR = 1049;
    static constexpr int IDC_OUTLINE_WIDTH = 1066;
    static constexpr int IDC_SHAPE_TYPE = 1117;
    static constexpr int IDC_FOREGROUND_MORE = 1119;
    static constexpr int IDC_BACKGROUND_MORE = 1040;
    static constexpr int IDC_OUTLINE_MORE = 1041;
    // The outline width in points that the page accepts.
    static constexpr float kMinOutlineWidth = 0.25f;
    static constexpr float kMaxOutlineWidth = 100.0f;

    CShapeStylePage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    float rotation;
    float outlineWidth; // points
    fw::ColorRef foreground = 0xFFFFFFFFu;
    fw::ColorRef background = 0xFFFFFFFFu;
    int32_t shapeKind = -1;
    uint8_t fillPattern = 0xFF;
    fw::ColorRef outlineColor = 0xFFFFFFFFu;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnShapeTypeChanged();
};
