/*
 * Declares a bar code object that carries its own check-digit settings and overrides the base
 * class's encoding, auto-fit and serialization.
 */
#pragma once
// MSI Plessey with its check-digit schemes.

#include "qvd32/objects/CBarCode.h"

class CMSI : public CBarCode {
    FW_DECLARE_SERIAL(CMSI)

public:
    // Mutable defaults: a new object starts from their current values, and changing them leaves
    // existing objects alone.
    static inline quint8 DEFAULT_CHECKDIGIT = 0;
    static inline int DEFAULT_PRINTCD = 0;

    CMSI();
    CMSI(const CMSI&) = default;
    quint8 GetSymbology() const override { return kMSI; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    double ModulesPerChar() const override;
    using CBarCode::Create;
    void Serialize(fw::Archive& ar) override;

    quint8 checkDigit = DEFAULT_CHECKDIGIT;
    int printCD = DEFAULT_PRINTCD;
};
