#pragma once
// The Dimensions page of the picture sheet: size, drawn in proportion or at actual size, fill colour,
// rotation and anchor point. A new anchor point shows at once on the Name and Location page where the
// pictures will stand; the pictures change only at OK.

#include "framework/core/gdi.h"
#include "properties/CPropInterface.h"

#include <cstdint>

class CImage;

class CImageDimensions : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1560;
    static constexpr int IDC_ROTATION = 1007;
    static constexpr int IDC_WIDTH = 1008;
    static constexpr int IDC_HEIGHT = 1009;
    static constexpr int IDC_MORE_COLORS = 1038;
    static constexpr int IDC_PROPORTIONAL = 1124;
    static constexpr int IDC_FILL_COLOR = 1125;
    static constexpr int IDC_ACTUAL_SIZE = 1198;
    static constexpr int IDC_ANCHOR = 1295;

    CImageDimensions();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    float height;
    int32_t drawProportional = -1;
    float rotation;
    float width;
    int32_t drawActualSize = -1;
    fw::ColorRef fillColor = 0xFFFFFFFFu;
    int32_t anchorPoint = -1; // 0 centre, 1 left-bottom, 2 left-top, 3 right-bottom, 4 right-top

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void FillAnchorCombo();
    void OnAnchorChanged();
    static int DocumentUnits();
    const CImage* lastLoaded_ = nullptr;
};
