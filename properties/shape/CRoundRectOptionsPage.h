#pragma once
// "Rounded Rectangle Options": the box as on the other box pages plus the size of the corner ellipse. The
// corner boxes stay editable on a read-only sheet.

#include "properties/shape/CBoxOptionsPage.h"

class CRoundRectOptionsPage : public CBoxOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1556;
    static constexpr int IDC_CORNER_WIDTH = 1048;
    static constexpr int IDC_CORNER_HEIGHT = 1049;

    CRoundRectOptionsPage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    float cornerWidth;
    float cornerHeight;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void AddExtraControls(QGridLayout& grid) override;
};
