#include "qvd32/objects/CCode11.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CCode11, CBarCode, objstream::kSchema)

CCode11::CCode11() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode11::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode11(*this));
}

void CCode11::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, checkDigit, 0, 1, 1);
    Xfer(ar, printCD);
    XferEnum<quint8>(ar, type, 0, 1, 0);
    XferClamped<int>(ar, icgSize, 0, 99);
}
