#pragma once
// The Shape page of one-dimensional bar codes: straight bars, bars bent along an arc or laid around a
// rectangle, with the rotation angle, the arc's radius (the rectangle's margin, always in inches) and the
// arc's start and end angles. Postnet codes can only be straight.

#include "properties/CPropInterface.h"

#include <cstdint>

class CBarCodeShapePage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 151;
    static constexpr int IDC_LINEAR = 1134;
    static constexpr int IDC_CIRCULAR = 1135;
    static constexpr int IDC_RECTANGULAR = 1136;
    static constexpr int IDC_ANGLE = 1137;
    static constexpr int IDC_RADIUS = 1138;
    static constexpr int IDC_START_ANGLE = 1139;
    static constexpr int IDC_END_ANGLE = 1140;
    static constexpr int IDC_RADIUS_LABEL = 1127;
    static constexpr int IDC_START_LABEL = 1130;
    static constexpr int IDC_END_LABEL = 1131;
    static constexpr int IDC_START_UNITS = 1132;
    static constexpr int IDC_END_UNITS = 1133;
    static constexpr int IDC_LINEAR_GROUP = 1297;
    static constexpr int IDC_ARC_GROUP = 1298;
    // Radii and margins beyond this many inches are refused.
    static constexpr float kMaxRadiusInches = 100.0f;

    CBarCodeShapePage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    // The shape the page would write (-1 mixed), for the Human Readable page.
    int GetShapeField() const { return shape; }

    int32_t shape = -1;
    float angle;
    float radius;
    double startAngle;
    double endAngle;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnLinear();
    void OnCircular();
    void OnRectangular();
    void ShowArcControls(bool rectangular);
    void ShowLayoutOf(int shapeCode);
    // Each time the page is shown (the first time from OnInitDialog).
    void OnSetActive();
    bool AnyPostnet() const;

    float loadedRadius_ = 0;
    double loadedStartAngle_ = 0;
    double loadedEndAngle_ = 0;
};
