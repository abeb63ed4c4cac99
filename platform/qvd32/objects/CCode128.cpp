#include "qvd32/objects/CCode128.h"

#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CCode128, CBarCode, objstream::kSchema)

CCode128::CCode128() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode128::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode128(*this));
}

void CCode128::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<quint8>(ar, subset, 0, 3, 0);
    XferEnum<quint8>(ar, encodingMask, 0, 3, 0);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, checkDigit);
    Xfer(ar, printCD);
    Xfer(ar, printSS);
    Xfer(ar, startStopChar);
    Xfer(ar, secondary);
    Xfer(ar, primaryId);
}

bool CCode128::Create(const CLabelObj* old) {
    if (!CBarCode::Create(old)) return false;
    int oldType = -1, oldSecondary = 0, oldPrimary = -1;
    if (const auto* c39 = dynamic_cast<const CCode39*>(old)) {
        oldType = c39->type;
        oldSecondary = c39->secondary;
        oldPrimary = c39->primaryId;
    } else if (const auto* c128 = dynamic_cast<const CCode128*>(old)) {
        oldType = c128->type;
        oldSecondary = c128->secondary;
        oldPrimary = c128->primaryId;
    }
    if (oldType == kHIBC) {
        type = kHIBC;
        secondary = oldSecondary;
        primaryId = oldPrimary;
    }
    return true;
}
