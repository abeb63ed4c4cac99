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
    using CBarCode::Create;
    int EstimateModules(const QString& data) const override;
    int GetHRHeight() const override { return 0; }
    void Serialize(fw::Archive& ar) override;
};
