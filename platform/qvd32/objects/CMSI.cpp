#include "qvd32/objects/CMSI.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CMSI, CBarCode, objstream::kSchema)

CMSI::CMSI() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CMSI::Clone() const {
    return std::unique_ptr<CLabelObj>(new CMSI(*this));
}

void CMSI::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, checkDigit, 0, 3, 0);
    Xfer(ar, printCD);
}
