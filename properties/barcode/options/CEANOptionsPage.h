#pragma once
// The options page of EAN codes: EAN-13, Bookland EAN or EAN-8, descenders, supplements, the ISBN line and
// the separation of EAN-13 digits.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CEANOptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1545;
    static constexpr int IDC_EAN13 = 1095;
    static constexpr int IDC_BOOKLAND = 1096;
    static constexpr int IDC_EAN8 = 1097;
    static constexpr int IDC_USE_DESCENDERS = 1098;
    static constexpr int IDC_EXTEND = 1093;
    static constexpr int IDC_PRINT_ISBN = 1099;
    static constexpr int IDC_APPEND_GREATER = 1100;
    static constexpr int IDC_SEPARATE = 1101;
    static constexpr int IDC_SEPARATOR = 1082;

    CEANOptionsPage();

protected:
    void UpdateEnabling() override;
};
