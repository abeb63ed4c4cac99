/*
 * Holds the settings of a 2 of 5 bar code and overrides the CBarCode methods that encode, measure,
 * copy and store it. The settings are plain public fields, so assigning one does nothing by
 * itself; Encode reads them when it is called.
 */
#pragma once
// 2 of 5: interleaved, industrial, industrial with 2-bar start/stop, or Deutsche Frachtpost.

#include "qvd32/objects/CBarCode.h"

class BC2Of5 : public CBarCode {
    FW_DECLARE_SERIAL(BC2Of5)

public:
    // These defaults can be changed at run time. A new value reaches objects constructed later,
    // while copies take the fields of their source.
    static inline quint8 DEFAULT_TYPE = 0;
    static inline int DEFAULT_PRINTCD = 0;
    static inline int DEFAULT_PRINTBB = 0;
    static inline float DEFAULT_BBSIZE = 2.0f;
    static inline int DEFAULT_ICGSIZE = 0;
    static inline double DEFAULT_RATIO = 3.0;
    static inline quint8 DEFAULT_CHECKDIGIT = 0;
    static inline quint8 DEFAULT_BBTYPE = 0;

    BC2Of5();
    BC2Of5(const BC2Of5&) = default;
    quint8 GetSymbology() const override { return k2Of5; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    double ModulesPerChar() const override;
    using CBarCode::Create;
    void Serialize(fw::Archive& ar) override;

    quint8 type = DEFAULT_TYPE;
    int printCD = DEFAULT_PRINTCD;
    int printBB = DEFAULT_PRINTBB;
    float bbSize = DEFAULT_BBSIZE;
    int icgSize = DEFAULT_ICGSIZE;
    double ratio = DEFAULT_RATIO;
    quint8 checkDigit = DEFAULT_CHECKDIGIT;
    // 1 asks for a bearer frame; Encode looks at it only when printBB is set.
    quint8 bbType = DEFAULT_BBTYPE;
};
