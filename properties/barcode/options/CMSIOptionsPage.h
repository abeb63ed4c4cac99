#pragma once
// The options page of MSI/Plessey: its check digit scheme and whether the check digits are printed.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CMSIOptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1548;
    static constexpr int IDC_CHECK_DIGIT = 1111;
    static constexpr int IDC_PRINT_CHECK_DIGIT = 1112;

    CMSIOptionsPage();
};
