/*
 * Converts lengths between the user's units, whole twips and device pixels. A unit value is scaled
 * to inches in double precision, then to twips, and rounded by RoundToInt; TwipsToUnits goes the
 * other way without rounding to whole numbers. The pixel functions share one pair of resolutions,
 * so SetMappingDC has to run before them and again whenever the target device changes. Rectangles
 * and points are converted in place through the single-value functions, which also flip the sign
 * of y.
 */
#include "app/helpers/Units.h"

#include "app/ErrorReporting.h"
#include "framework/core/strings.h"

#include <QPaintDevice>
#include <cmath>
#include <limits>

namespace {

constexpr double kTwipsPerInch = 1440.0;
// The stored factors are single-precision constants (not 1/25.4 and 1/2.54); widening them exactly keeps
// every existing conversion and every value typed before the same.
constexpr double kInchesPerMillimetre = static_cast<double>(0.039375f);
constexpr double kInchesPerCentimetre = static_cast<double>(0.3937f);
constexpr uint32_t kInternalError = 6;

int g_dpiX = 0;
int g_dpiY = 0;

// UnitKind is unsigned, so a negative stored code arrives as a huge value and is caught by the
// upper bound test.
UnitKind CheckedUnit(UnitKind unit) {
    if (unit == 0) return kUnitInches;
    if (unit > kUnitPicas) ThrowException(kInternalError, false, false);
    return unit;
}

// Casting NaN or an out-of-range double to int is undefined in C++, so those cases are settled
// before the cast. The fraction is dropped toward zero: -2.7 gives -2.
int TruncateToInt(double value) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    if (value <= lowest) return std::numeric_limits<int>::min();
    if (value >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int PixelsToTwips(double pixels, int dpi) {
    // Without this test a zero resolution would divide to infinity, or to NaN for zero pixels. At
    // 96 dpi, 48 pixels are half an inch, so 720 twips.
    if (dpi == 0) return 0;
    return RoundToInt(pixels / dpi * kTwipsPerInch);
}

} // namespace

// Read-only references to the private variables: other files see each change made by SetMappingDC
// but cannot assign to them.
const int& dpiX = g_dpiX;
const int& dpiY = g_dpiY;

int RoundToInt(double value) {
    // Half is added away from zero and the rest cut off: 2.5 becomes 3, -2.5 becomes -3. NaN fails
    // the comparison, stays NaN after the subtraction and ends as 0.
    return TruncateToInt(value >= 0 ? value + 0.5 : value - 0.5);
}

int UnitsToTwips(float value, UnitKind unit) {
    unit = CheckedUnit(unit);
    const double v = value;
    switch (unit) {
    case kUnitTwips:
        // Twips are cut, not rounded: 10.9 gives 10.
        return TruncateToInt(v);
    case kUnitMillimetres:
        // The stored factor shows on long lengths: 254 mm is 10.00125 inches, or 14401.8 twips,
        // and gives 14402, while 25.4 cm gives 14400.
        return RoundToInt(v * kInchesPerMillimetre * kTwipsPerInch);
    case kUnitCentimetres:
        return RoundToInt(v * kInchesPerCentimetre * kTwipsPerInch);
    case kUnitPoints:
        return RoundToInt(v / 72.0 * kTwipsPerInch);
    case kUnitPicas:
        return RoundToInt(v / 6.0 * kTwipsPerInch);
    default:
        return RoundToInt(v * kTwipsPerInch);
    }
}

float TwipsToUnits(int twips, UnitKind unit) {
    unit = CheckedUnit(unit);
    if (unit == kUnitTwips) return static_cast<float>(twips);
    const double inches = twips / kTwipsPerInch;
    switch (unit) {
    case kUnitMillimetres:
        return static_cast<float>(inches / kInchesPerMillimetre);
    case kUnitCentimetres:
        return static_cast<float>(inches / kInchesPerCentimetre);
    case kUnitPoints:
        return static_cast<float>(inches * 72.0);
    case kUnitPicas:
        return static_cast<float>(inches * 6.0);
    // Both inch codes end here: 720 twips give 0.5, against 36 points or 3 picas.
    default:
        return static_cast<float>(inches);
    }
}

float ConvertUnits(float value, UnitKind from, UnitKind to) {
    // Equal units skip the unit check and the rounding. Otherwise precision is limited to a twip:
    // 1.01 points become 20 twips, which are 0.0833 picas.
    if (from == to) return value;
    return TwipsToUnits(UnitsToTwips(value, from), to);
}

float RoundToDecimals(float value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // The product is rounded to single precision first: 1.005 at 2 decimals becomes 100.5 and rounds up.
    const float scaled = static_cast<float>(value * scale);
    // The scaled value has to fit an int, or RoundToInt saturates it; more decimals therefore
    // leave a smaller usable range.
    return static_cast<float>(RoundToInt(scaled)) / static_cast<float>(scale);
}

void GetUnitsAbbreviation(UnitKind unit, QString& text) {
    // Indexed by unit code minus 1, so the order of the entries must follow the unit codes.
    static constexpr unsigned kAbbreviationIds[] = {15, 32839, 32813, 32812, 32841, 32840, 32838};
    if (unit < kUnitInches || unit > kUnitPicas) return;
    text = fw::Str(kAbbreviationIds[unit - kUnitInches]);
}

void SetMappingDC(const QPaintDevice& device) {
    SetMappingDC(device.logicalDpiX(), device.logicalDpiY());
}

void SetMappingDC(int pixelsPerInchX, int pixelsPerInchY) {
    g_dpiX = pixelsPerInchX;
    g_dpiY = pixelsPerInchY;
}

int TwipsToPixelsX(int twips) {
    return RoundToInt(twips / kTwipsPerInch * g_dpiX);
}

int TwipsToPixelsY(int twips) {
    // Half away from zero is symmetric, so rounding the negated value equals negating the rounded one.
    return RoundToInt(-(twips / kTwipsPerInch * g_dpiY));
}

int PixelsToTwipsX(int pixels) {
    return PixelsToTwips(pixels, g_dpiX);
}

int PixelsToTwipsY(int pixels) {
    // Widened before the sign change, because negating the lowest int would overflow.
    return PixelsToTwips(-static_cast<double>(pixels), g_dpiY);
}

// Edges keep their fields and are not swapped: at 96 dpi, top 1440 and bottom 0 become -96 and 0,
// so a top above the bottom in twips is also above it on the device.
void TwipsToPixels(fw::Rect& rect) {
    rect.left = TwipsToPixelsX(rect.left);
    rect.top = TwipsToPixelsY(rect.top);
    rect.right = TwipsToPixelsX(rect.right);
    rect.bottom = TwipsToPixelsY(rect.bottom);
}

void TwipsToPixels(fw::Point& point) {
    point.x = TwipsToPixelsX(point.x);
    point.y = TwipsToPixelsY(point.y);
}

void TwipsToPixels(std::span<fw::Point> points) {
    for (fw::Point& point : points)
        TwipsToPixels(point);
}

void PixelsToTwips(fw::Rect& rect) {
    rect.left = PixelsToTwipsX(rect.left);
    rect.top = PixelsToTwipsY(rect.top);
    rect.right = PixelsToTwipsX(rect.right);
    rect.bottom = PixelsToTwipsY(rect.bottom);
}

void PixelsToTwips(fw::Point& point) {
    point.x = PixelsToTwipsX(point.x);
    point.y = PixelsToTwipsY(point.y);
}
