#pragma once
// The options page of MaxiCode: the mode, the postal code, country code and service class of modes 2 and
// 3, quiet zones, the comment and the rotation. A postal code the symbology cannot take is refused.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CMaxicodeOptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 149;
    static constexpr int IDC_QUIET_ZONES = 1115;
    static constexpr int IDC_COMMENT_BELOW = 1116;
    static constexpr int IDC_COMMENT = 1127;
    static constexpr int IDC_POSTAL_CODE = 1128;
    static constexpr int IDC_COUNTRY_CODE = 1129;
    static constexpr int IDC_SERVICE_CLASS = 1130;
    static constexpr int IDC_MODE = 1131;
    static constexpr int IDC_ROTATION = 1312;
    static constexpr unsigned kMsgPostalCodeRefused = 90330;

    CMaxicodeOptionsPage();

protected:
    void DoDataExchange(fw::DataExchange& dx) override;
};
