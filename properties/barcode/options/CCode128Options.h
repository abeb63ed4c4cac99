#pragma once
// The options page of Code 128: plain, UCC-128 shipping container code or HIBC, a forced subset, the
// characters the encoding may use, the check digit and the prefix/suffix character.

#include "properties/barcode/options/CHibcOptionsPage.h"

class CCode128Options : public CHibcOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 168;
    static constexpr int IDC_SUBSET = 1087;
    static constexpr int IDC_ENCODE_MASK = 1088;
    static constexpr int IDC_CODE128 = 1084;
    static constexpr int IDC_UCC128 = 1085;
    static constexpr int IDC_HIBC = 1086;

    CCode128Options();
};
