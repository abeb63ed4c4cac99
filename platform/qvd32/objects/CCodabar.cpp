#include "qvd32/objects/CCodabar.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CCodabar, CBarCode, objstream::kSchema)

CCodabar::CCodabar() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCodabar::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCodabar(*this));
}

void CCodabar::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    XferEnum<char16_t>(ar, startChar, u'A', u'D', u'A');
    XferEnum<char16_t>(ar, stopChar, u'A', u'D', u'A');
    Xfer(ar, printSS);
    XferEnum<quint8>(ar, checkDigit, 0, 2, 0);
    Xfer(ar, printCD);
    XferClamped<double>(ar, ratio, 1.0, 10.0);
    Xfer(ar, useCLSS);
    XferClamped<int>(ar, icgSize, 0, 99);
}
