#pragma once
// The options page of UPC codes: UPC-A or UPC-E, the separation of UPC-A digits, descenders, supplements
// and which digits are printed.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CUPCOptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1544;
    static constexpr int IDC_UPCA = 1088;
    static constexpr int IDC_UPCE0 = 1089;
    static constexpr int IDC_UPCE1 = 1090;
    static constexpr int IDC_SEPARATION = 1094;
    static constexpr int IDC_EXTEND = 1093;
    static constexpr int IDC_PRINT_CHECK_DIGIT = 1078;
    static constexpr int IDC_PRINT_NUMBER_SYSTEM = 1091;
    static constexpr int IDC_USE_DESCENDERS = 1092;
    static constexpr int IDC_SEPARATOR = 1082;

    CUPCOptionsPage();
};
