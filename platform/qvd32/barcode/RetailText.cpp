#include "qvd32/barcode/RetailText.h"

#include <algorithm>

namespace barcode {

namespace {

// One digit's room outside the bars: seven modules after a one-module gap.
constexpr double kOutsideDigit = 7.0;
constexpr double kOutsideGap = 1.0;

struct MainRanges {
    double modules;   // width of the main symbol
    double first[2];  // the first half's digits
    double second[2]; // the second half's digits (empty for UPC-E)
};

MainRanges RangesOf(RetailLayout layout) {
    switch (layout) {
    case RetailLayout::Ean8:
        return {67, {3, 31}, {36, 64}};
    case RetailLayout::UpcA:
        // The first and last digits' bars descend like guards; the digits under the bars are the inner ten.
        return {95, {10, 45}, {50, 85}};
    case RetailLayout::UpcE:
        return {51, {3, 45}, {0, 0}};
    case RetailLayout::Ean13:
    default:
        return {95, {3, 45}, {50, 92}};
    }
}

} // namespace

void PlaceRetailText(BarPattern& pat, RetailLayout layout, const RetailDigits& d) {
    pat.hrGroups.clear();
    pat.hrLeft = pat.hrRight = 0;
    const MainRanges r = RangesOf(layout);
    const double total = pat.Modules();
    // The supplement starts with the first bar after the gap that follows the main symbol.
    double suppStart = total;
    if (!d.supplement.isEmpty()) {
        double x = 0;
        for (const BarElement& e : pat.elements) {
            if (e.bar && x >= r.modules) {
                suppStart = x;
                break;
            }
            x += e.width;
        }
    }
    if (!d.left.isEmpty()) {
        pat.hrGroups.push_back({d.left, -kOutsideGap - kOutsideDigit, -kOutsideGap, false});
        pat.hrLeft = kOutsideGap + kOutsideDigit;
    }
    if (!d.firstHalf.isEmpty()) pat.hrGroups.push_back({d.firstHalf, r.first[0], r.first[1], false});
    if (!d.secondHalf.isEmpty() && r.second[1] > r.second[0])
        pat.hrGroups.push_back({d.secondHalf, r.second[0], r.second[1], false});
    if (!d.supplement.isEmpty() && suppStart < total) pat.hrGroups.push_back({d.supplement, suppStart, total, true});
    if (!d.right.isEmpty()) {
        // A UPC check digit sits right of the main symbol (in the gap before a supplement); a ">" mark
        // closes the whole symbol.
        const bool afterAll = d.right == QStringLiteral(">");
        const double from = (afterAll ? total : r.modules) + kOutsideGap;
        double to = from + kOutsideDigit;
        if (!afterAll && !d.supplement.isEmpty()) to = std::max(from + 1, std::min(to, suppStart - kOutsideGap));
        pat.hrGroups.push_back({d.right, from, to, false});
        pat.hrRight = std::max(0.0, to - total);
    }
}

} // namespace barcode
