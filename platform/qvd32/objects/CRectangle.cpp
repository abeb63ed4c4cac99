/*
 * Supplies serialization support and cloning; geometry and drawing come from CShape.
 */
#include "qvd32/objects/CRectangle.h"

#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_SERIAL(CRectangle, CShape, objstream::kSchema)

std::unique_ptr<CLabelObj> CRectangle::Clone() const {
    return std::unique_ptr<CLabelObj>(new CRectangle(*this));
}
