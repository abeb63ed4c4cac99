#include "qvd32/objects/CCode93.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CCode93, CBarCode, objstream::kSchema)

CCode93::CCode93() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CCode93::Clone() const {
    return std::unique_ptr<CLabelObj>(new CCode93(*this));
}
