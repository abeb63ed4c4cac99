#pragma once
// The options page of Codabar: start and stop characters, the check digit, the ratio, Columbia Library
// System separation and the gap between characters.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CCodabarOptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1547;
    static constexpr int IDC_START_CHAR = 1108;
    static constexpr int IDC_STOP_CHAR = 1109;
    static constexpr int IDC_PRINT_START_STOP = 1110;
    static constexpr int IDC_CHECK_DIGIT = 1111;
    static constexpr int IDC_PRINT_CHECK_DIGIT = 1112;
    static constexpr int IDC_RATIO = 1081;
    static constexpr int IDC_CLSS = 1114;
    static constexpr int IDC_GAP = 1113;

    CCodabarOptionsPage();
};
