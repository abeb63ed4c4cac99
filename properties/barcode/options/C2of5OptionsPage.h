#pragma once
// The options page of 2 of 5 codes: the variant, the check digit of Interleaved 2 of 5, bearer bars, the
// ratio and the gap between characters.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class C2of5OptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1546;
    static constexpr int IDC_BEARER_TYPE = 1085;
    static constexpr int IDC_CHECK_DIGIT = 1104;
    static constexpr int IDC_RATIO = 1081;
    static constexpr int IDC_INTERLEAVED = 1101;
    static constexpr int IDC_INDUSTRIAL = 1102;
    static constexpr int IDC_INDUSTRIAL_2BAR = 1103;
    static constexpr int IDC_FRACHTPOST = 1084;
    static constexpr int IDC_PRINT_CHECK_DIGIT = 1105;
    static constexpr int IDC_PRINT_BEARER = 1106;
    static constexpr int IDC_BEARER_SIZE = 1107;
    static constexpr int IDC_GAP = 1082;

    C2of5OptionsPage();

protected:
    void UpdateEnabling() override;
};
