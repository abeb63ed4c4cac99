#pragma once
// The options page of Code 11: one or two check digits, traditional Code 11 and the gap between characters.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CCode11OptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1549;
    static constexpr int IDC_CHECK_DIGIT = 1111;
    static constexpr int IDC_PRINT_CHECK_DIGIT = 1112;
    static constexpr int IDC_TRADITIONAL = 1113;
    static constexpr int IDC_GAP = 1114;

    CCode11OptionsPage();
};
