/*
 * Binds the bar code base to Code 93 by overriding its symbology id, hint, cloning and encoding,
 * with no stored fields of its own.
 */
#pragma once
// Code 93 (two check characters, no options).

#include "qvd32/objects/CBarCode.h"

class CCode93 : public CBarCode {
    FW_DECLARE_SERIAL(CCode93)

public:
    CCode93();
    CCode93(const CCode93&) = default;
    quint8 GetSymbology() const override { return kCode93; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    double ModulesPerChar() const override { return 9.0; }
    using CBarCode::Create;
};
