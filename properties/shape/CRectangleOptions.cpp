/*
 * Caps both sides of the box at one physical size held in twips, converted to the document's units
 * on each call.
 */
#include "properties/shape/CRectangleOptions.h"

#include "app/helpers/Units.h"

namespace {
constexpr int kRectangleMaxTwips = 1440000; // 1000 inches
}

CRectangleOptions::CRectangleOptions() : CBoxOptionsPage(IDD, tr("Rectangle Options"), 1232, 1233, true) {}

float CRectangleOptions::MaxExtent() const {
    return TwipsToUnits(kRectangleMaxTwips, UnitKind(DocumentUnits()));
}
