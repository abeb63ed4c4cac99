#include "qvd32/objects/CPostnet.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CPostnet, CBarCode, objstream::kSchema)

CPostnet::CPostnet() {
    shape = kLinear;
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CPostnet::Clone() const {
    return std::unique_ptr<CLabelObj>(new CPostnet(*this));
}

int CPostnet::EstimateModules(const QString& data) const {
    int digits = 0;
    for (QChar c : data)
        if (c.isDigit()) ++digits;
    return 2 * (5 * (std::max(digits, 5) + 1) + 2); // bars and gaps of every digit, check digit and frame bars
}

void CPostnet::Serialize(fw::Archive& ar) {
    CBarCode::Serialize(ar);
    shape = kLinear;
}
