/*
 * Holds the Code 11 options that Encode and ModulesPerChar read, with shared static defaults for
 * new objects.
 */
#pragma once
// Code 11 with one or two MOD 11 check digits.

#include "qvd32/objects/CBarCode.h"

class CCode11 : public CBarCode {
    FW_DECLARE_SERIAL(CCode11)

public:
    static inline quint8 DEFAULT_CHECKDIGIT = 1;
    static inline int DEFAULT_PRINTCD = 0;
    static inline quint8 DEFAULT_TYPE = 0;
    static inline int DEFAULT_ICGSIZE = 1;

    CCode11();
    CCode11(const CCode11&) = default;
    quint8 GetSymbology() const override { return kCode11; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    double ModulesPerChar() const override;
    using CBarCode::Create;
    void Serialize(fw::Archive& ar) override;

    // 0 puts one check digit in the bars, 1 puts two; neither value turns them off.
    quint8 checkDigit = DEFAULT_CHECKDIGIT;
    int printCD = DEFAULT_PRINTCD;
    // Wide elements are 3 modules for 0 and 2 for 1.
    quint8 type = DEFAULT_TYPE;
    int icgSize = DEFAULT_ICGSIZE;
};
