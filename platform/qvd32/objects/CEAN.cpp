#include "qvd32/objects/CEAN.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CEAN, CBarCode, objstream::kSchema)

CEAN::CEAN() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CEAN::Clone() const {
    return std::unique_ptr<CLabelObj>(new CEAN(*this));
}

void CEAN::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, useDescenders);
    Xfer(ar, extend);
    Xfer(ar, printISBN);
    Xfer(ar, appendGreat);
    Xfer(ar, separate);
    Xfer(ar, separator);
}

int CEAN::EstimateModules(const QString&) const {
    return type == 2 ? 67 : 95;
}
