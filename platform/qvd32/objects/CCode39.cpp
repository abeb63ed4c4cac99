#include "qvd32/objects/CCode39.h"

#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CCode39, CBarCode, objstream::kSchema)

CCode39::CCode39() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode39::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode39(*this));
}

void CCode39::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferClamped<double>(ar, ratio, 1.0, 10.0);
    XferEnum<quint8>(ar, type, 0, 2, 0);
    Xfer(ar, checkDigit);
    Xfer(ar, printCD);
    Xfer(ar, printSS);
    Xfer(ar, startStopChar);
    XferClamped<int>(ar, icgSize, 0, 99);
    Xfer(ar, secondary);
    Xfer(ar, primaryId);
}

bool CCode39::Create(const CLabelObj* old) {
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
