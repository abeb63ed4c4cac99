#pragma once
// The options page of Aztec: the error correction given as a range and a value within it, the module
// size, the menu symbol, the comment and the rotation.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CAztecOptions : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 240;
    static constexpr int IDC_MODULE_SIZE = 1255;
    static constexpr int IDC_COMMENT = 1258;
    static constexpr int IDC_COMMENT_BELOW = 1259;
    static constexpr int IDC_ECC_RANGE = 1307;
    static constexpr int IDC_ECC_VALUE = 1308;
    static constexpr int IDC_MENU_SYMBOL = 1310;
    static constexpr int IDC_ROTATION = 1312;

    CAztecOptions();

    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

protected:
    bool OnInitDialog() override;

private:
    // Fills the value list with the values of the chosen range and selects the page's value in it.
    void OnRangeChanged();
    int shownRange_ = -1;
};
