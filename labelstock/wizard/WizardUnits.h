#pragma once
// Lengths on the label wizard's pages: a unit code (1 to 7) of each page and the limits its fields take.

#include "app/helpers/Units.h"

#include <cmath>

namespace labelwizard {

inline UnitKind UnitOf(int units) {
    return units >= 1 && units <= 7 ? UnitKind(units) : kUnitInches;
}

// The ceiling of a length given in inches, in the unit.
inline float CeilingOfInches(double inches, int units) {
    return std::ceil(TwipsToUnits(int(std::lround(inches * 1440)), UnitOf(units)));
}

} // namespace labelwizard
