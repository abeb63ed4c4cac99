#include "qvd32/objects/CFIM.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CFIM, CBarCode, objstream::kSchema)

CFIM::CFIM() {
    Layout(nullptr);
}

std::unique_ptr<CLabelObj> CFIM::Clone() const {
    return std::unique_ptr<CLabelObj>(new CFIM(*this));
}

int CFIM::EstimateModules(const QString&) const {
    return 9; // up to nine bar positions
}

int CFIM::GetSymbolWidth() const {
    return 720; // the marks span half an inch
}
