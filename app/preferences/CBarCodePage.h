#pragma once
// The "Bar Code" page: the density calculation and how bar code data is fitted, checked and shown. With a
// label open, "Print empty bar codes" is that label's own setting, not the preference.

#include "app/preferences/CPrefPage.h"

class CBarCodePage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 141;
    enum : int {
        IDC_MARGIN_OF_ERROR = 1052,
        IDC_MIN_RESOLUTION = 1053,
        IDC_FIT_DATA = 1054,
        IDC_IGNORE_PLESSEY = 1055,
        IDC_QUIET_ZONES = 1056,
        IDC_PRINT_EMPTY = 1057,
    };

    explicit CBarCodePage(QWidget* parent = nullptr);

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    int marginOfError = 0;
    int minReadableResolution = 0;
    int fitBarCodeData = 0;
    int ignorePlesseyLength = 0;
    int showQuietZones = 0;
    int printEmptyBarCodes = 0;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
