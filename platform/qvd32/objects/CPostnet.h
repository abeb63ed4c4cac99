#pragma once
// Postnet (5, 9 or 11 digits, fixed bar heights, always linear).

#include "qvd32/objects/CBarCode.h"

class CPostnet : public CBarCode {
    FW_DECLARE_SERIAL(CPostnet)

public:
    CPostnet();
    CPostnet(const CPostnet&) = default;
    quint8 GetSymbology() const override { return kPostnet; }
    std::unique_ptr<CLabelObj> Clone() const override;
    barcode::BarPattern Encode(const QString& text) const override;
    int HintCode() const override;
    QString AutoFit(const QString& text) const override;
    using CBarCode::Create;
    int GetHRHeight() const override { return 0; }
    // 22 bars per inch; tall bars 0.125 inch, short bars 0.05 inch.
    double FixedNarrowMils() const override { return 1000.0 / 44.0; }
    int DrawnBarHeight() const override { return 180; }
    void Serialize(fw::Archive& ar) override;
};
