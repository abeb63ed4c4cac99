#pragma once
// A small Code 128 encoder for what zint 2.11 does not offer: a symbol held in one forced subset (A,
// B or C) and the function characters FNC1 to FNC4 written as the engine's data markers.

#include "qvd32/barcode/BarPattern.h"

#include <QString>

#include <vector>

namespace barcode {

// The bar/space widths of Code 128 symbol character `value` (0..106; 106 is the stop with its bar).
const char* Code128Pattern(int value);

// Symbol character values (start, data, check, stop) of `data` in `subset` (1 A, 2 B, 3 C); empty
// when a character cannot be written in that subset.
std::vector<int> Code128Values(const QString& data, int subset);

// The symbol as elements; false when the subset cannot encode the data.
bool EncodeCode128(const QString& data, int subset, std::vector<BarElement>& out);

} // namespace barcode
