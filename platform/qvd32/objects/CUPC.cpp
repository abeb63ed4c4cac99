#include "qvd32/objects/CUPC.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CUPC, CBarCode, objstream::kSchema)

CUPC::CUPC() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CUPC::Clone() const {
    return std::unique_ptr<CLabelObj>(new CUPC(*this));
}

void CUPC::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, printNS);
    Xfer(ar, printCD);
    Xfer(ar, useDescenders);
    Xfer(ar, extend);
    XferEnum<quint8>(ar, separation, 0, 2, 1);
    Xfer(ar, separator);
}

int CUPC::EstimateModules(const QString&) const {
    return type == 0 ? 95 : 51;
}
