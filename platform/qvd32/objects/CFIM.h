#pragma once
// Facing identification marks 'A'-'E': a fixed-size symbol.

#include "qvd32/objects/CBarCode.h"

class CFIM : public CBarCode {
    FW_DECLARE_SERIAL(CFIM)

public:
    CFIM();
    CFIM(const CFIM&) = default;
    quint8 GetSymbology() const override { return kFIM; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    using CBarCode::Create;
    bool CanResize() const override { return false; }
    // Bars 1/32 inch wide on a 1/16 inch pitch, 5/8 inch tall.
    double FixedNarrowMils() const override { return 31.25; }
    int DrawnBarHeight() const override { return 900; }
    int GetHRHeight() const override { return 0; }
};
