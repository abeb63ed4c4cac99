#pragma once
// The options page of PDF417: compaction, security level, module width and height, the largest number of
// rows and columns, the aspect ratio, quiet zones, the comment and the rotation.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CPDF417OptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 148;
    static constexpr int IDC_QUIET_ZONES = 1115;
    static constexpr int IDC_COMMENT_BELOW = 1116;
    static constexpr int IDC_COMPACTION = 1117;
    static constexpr int IDC_SECURITY = 1118;
    static constexpr int IDC_MODULE_WIDTH = 1119;
    static constexpr int IDC_MODULE_HEIGHT = 1120;
    static constexpr int IDC_MAX_ROWS = 1121;
    static constexpr int IDC_MAX_COLUMNS = 1122;
    static constexpr int IDC_ASPECT_RATIO = 1123;
    static constexpr int IDC_COMMENT = 1127;
    static constexpr int IDC_ROTATION = 1312;

    CPDF417OptionsPage();
};
