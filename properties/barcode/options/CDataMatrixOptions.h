#pragma once
// The options page of Data Matrix: the data format id, the error correction (ECC), the module size, plain
// ASCII encoding, the comment and the rotation.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CDataMatrixOptions : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 239;
    static constexpr int IDC_COMMENT = 1249;
    static constexpr int IDC_COMMENT_BELOW = 1250;
    static constexpr int IDC_ECC = 1252;
    static constexpr int IDC_FORMAT_ID = 1260;
    static constexpr int IDC_MODULE_SIZE = 1066;
    static constexpr int IDC_STANDARD_ASCII = 1313;
    static constexpr int IDC_ROTATION = 1312;

    CDataMatrixOptions();
};
