#pragma once
// The human-readable digits of EAN and UPC symbols placed the way retail symbols print them: the digits of
// each half between the guard bars, the leading digit (EAN-13), the number system and the check digit
// (UPC) outside the bars, a supplement's digits above the supplement.

#include "qvd32/barcode/BarPattern.h"

namespace barcode {

enum class RetailLayout { Ean13, Ean8, UpcA, UpcE };

struct RetailDigits {
    QString left;       // outside, left of the bars (EAN-13 leading digit, UPC number system)
    QString firstHalf;  // between the left and the centre guard (UPC-E: all six digits)
    QString secondHalf; // between the centre and the right guard
    QString right;      // outside, right of the main symbol (UPC check digit, the ">" mark)
    QString supplement; // above the supplement's bars
};

// Fills pat.hrGroups, pat.hrLeft and pat.hrRight from the digits; the symbol's elements must be set.
void PlaceRetailText(BarPattern& pat, RetailLayout layout, const RetailDigits& digits);

} // namespace barcode
