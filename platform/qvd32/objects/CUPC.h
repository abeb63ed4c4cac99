/*
 * Declares the UPC bar code object, whose public fields steer encoding and are stored by
 * Serialize.
 */
#pragma once
// UPC-A, UPC-E (number system 0 or 1) with an optional supplement.

#include "qvd32/objects/CBarCode.h"

class CUPC : public CBarCode {
    FW_DECLARE_SERIAL(CUPC)

public:
    // These defaults are writable statics: a change reaches objects constructed later, not
    // existing ones.
    static inline quint8 DEFAULT_TYPE = 0;
    static inline int DEFAULT_PRINTNS = 1;
    static inline int DEFAULT_PRINTCD = 1;
    static inline int DEFAULT_USEDESCENDERS = 1;
    static inline int DEFAULT_EXTEND = 0;
    static inline quint8 DEFAULT_SEPARATION = 1;
    static inline char16_t DEFAULT_SEPARATOR = u' ';

    CUPC();
    CUPC(const CUPC&) = default;
    quint8 GetSymbology() const override { return kUPC; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    double ModulesPerChar() const override { return 7.0; }
    double NominalMils() const override { return 13.0; }
    using CBarCode::Create;
    void Serialize(fw::Archive& ar) override;

    // 0 is UPC-A; 1 and 2 are UPC-E with number system 0 and 1.
    quint8 type = DEFAULT_TYPE;
    int printNS = DEFAULT_PRINTNS;
    int printCD = DEFAULT_PRINTCD;
    int useDescenders = DEFAULT_USEDESCENDERS;
    int extend = DEFAULT_EXTEND;
    quint8 separation = DEFAULT_SEPARATION;
    // Splits the main digits from the supplement in the input; the printed text uses two spaces
    // instead.
    char16_t separator = DEFAULT_SEPARATOR;
};
