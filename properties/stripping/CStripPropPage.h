#pragma once
// The Stripping page of bar codes, texts and pictures: how the data is trimmed before use (matching leading
// or trailing characters, a number of characters at each end, and which comes first).

#include "properties/CPropInterface.h"

#include <QString>

#include <cstdint>

class CStripPropPage : public CPropInterface {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 133;
    static constexpr int IDC_STRIP_LEADING = 1022;
    static constexpr int IDC_LEADING_CHAR = 1023;
    static constexpr int IDC_STRIP_TRAILING = 1024;
    static constexpr int IDC_STRIP_COUNT = 1026;
    static constexpr int IDC_NUM_LEADING = 1027;
    static constexpr int IDC_NUM_TRAILING = 1028;
    static constexpr int IDC_MATCHING_FIRST = 1029;
    static constexpr int IDC_TRAILING_CHAR = 1067;
    static constexpr int kMaxStripCount = 1000;

    CStripPropPage();

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    int32_t stripLeading = -1;
    int32_t stripTrailing = -1;
    QString leadingChar;
    QString trailingChar;
    int32_t matchingFirst = -1;
    int32_t numLeading = -1;
    int32_t numTrailing = -1;
    int32_t stripCount = -1;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
