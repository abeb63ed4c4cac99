/*
 * Allocates the options page that belongs to a shape kind and hands it to the caller as a raw
 * pointer.
 */
#include "properties/shape/ShapeOptionsPages.h"

#include "properties/shape/CEllipseOptionsPage.h"
#include "properties/shape/CLineOptionsPage.h"
#include "properties/shape/CRectangleOptions.h"
#include "properties/shape/CRoundRectOptionsPage.h"
#include "qvd32/QvdTypes.h"

CPropInterface* CreateShapeOptionsPage(int shapeKind) {
    switch (shapeKind) {
    case kShapeLine:
        return new CLineOptionsPage;
    case kShapeEllipse:
        return new CEllipseOptionsPage;
    case kShapeRectangle:
        return new CRectangleOptions;
    case kShapeRoundedRectangle:
        return new CRoundRectOptionsPage;
    // Callers must be ready for null, for example with the -1 that the Style page's shapeKind
    // starts from.
    default:
        return nullptr;
    }
}
