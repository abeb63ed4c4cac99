#include "qvd32/objects/BC2Of5.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(BC2Of5, CBarCode, objstream::kSchema)

BC2Of5::BC2Of5() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> BC2Of5::Clone() const {
    return std::unique_ptr<CLabelObj>(new BC2Of5(*this));
}

void BC2Of5::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, type, 0, 3, 0);
    Xfer(ar, printCD);
    Xfer(ar, printBB);
    XferClamped<float>(ar, bbSize, 0.0f, 10.0f);
    XferClamped<int>(ar, icgSize, 0, 99);
    XferClamped<double>(ar, ratio, 1.0, 10.0);
    XferEnum<quint8>(ar, checkDigit, 0, 3, 0);
    XferEnum<quint8>(ar, bbType, 0, 1, 0);
}
