#pragma once
// How many of a row of guides fit on the label: guides at start, start + separation, ... all inside 0..extent.

#include <algorithm>
#include <cmath>

// A start outside the label fits none; a separation of 0 or less stacks them all at the start, so one is enough.
inline int GuidesThatFit(int count, double start, double separation, double extent) {
    if (count <= 0 || start < 0.0 || start > extent) return 0;
    if (separation <= 0.0) return 1;
    const double fitting = std::floor((extent - start) / separation + 1e-6) + 1.0;
    return int(std::min<double>(count, fitting));
}
