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
    using CBarCode::Create;
    bool CanResize() const override { return false; }
    int EstimateModules(const QString& data) const override;
    int GetSymbolWidth() const override;
    int GetHRHeight() const override { return 0; }
};
