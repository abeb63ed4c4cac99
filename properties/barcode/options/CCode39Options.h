#pragma once
// The options page of Code 39: standard, full ASCII or HIBC, the MOD 43 check digit, the start/stop
// character, the wide-to-narrow ratio and the gap between characters.

#include "properties/barcode/options/CHibcOptionsPage.h"

class CCode39Options : public CHibcOptionsPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 167;
    static constexpr int IDC_RATIO = 1081;
    static constexpr int IDC_STANDARD = 1074;
    static constexpr int IDC_FULL_ASCII = 1075;
    static constexpr int IDC_HIBC = 1076;
    static constexpr int IDC_GAP = 1082;

    CCode39Options();
};
