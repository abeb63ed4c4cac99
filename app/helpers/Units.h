#pragma once
// Units of measure and device mapping. Every length of labels, objects and layouts is whole twips (1440 per
// inch, y up); the user sees lengths in one of seven units. The pixel conversions use one program-wide
// resolution, set by SetMappingDC for the device about to be drawn on.

#include "framework/core/gdi.h"

#include <QString>
#include <cstdint>
#include <span>

class QPaintDevice;

// Unit codes as stored in the preferences and documents. Code 0 is taken as inches; 8 and above are an
// internal error (code 6).
using UnitKind = uint32_t;
inline constexpr UnitKind kUnitInches = 1;
inline constexpr UnitKind kUnitDecimalInches = 2;
inline constexpr UnitKind kUnitMillimetres = 3;
inline constexpr UnitKind kUnitCentimetres = 4;
inline constexpr UnitKind kUnitPoints = 5;
inline constexpr UnitKind kUnitTwips = 6;
inline constexpr UnitKind kUnitPicas = 7;

// The program-wide rounding rule: half away from zero. Out-of-range values saturate (NaN gives 0).
int RoundToInt(double value);

int UnitsToTwips(float value, UnitKind unit);
float TwipsToUnits(int twips, UnitKind unit);
// Equal units return the value itself; otherwise the value passes through whole twips.
float ConvertUnits(float value, UnitKind from, UnitKind to);
float RoundToDecimals(float value, int decimals);
// Loads the unit's short name into text; a code outside 1 to 7 leaves text as it is.
void GetUnitsAbbreviation(UnitKind unit, QString& text);

// Pixels per inch of the device set last; zero until the first SetMappingDC.
extern const int& dpiX;
extern const int& dpiY;
void SetMappingDC(const QPaintDevice& device);
void SetMappingDC(int pixelsPerInchX, int pixelsPerInchY);

// y changes sign: label y grows upward, device y downward. With no mapping set, pixels convert to 0 twips.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);
void TwipsToPixels(fw::Rect& rect);
void TwipsToPixels(fw::Point& point);
void TwipsToPixels(std::span<fw::Point> points);
void PixelsToTwips(fw::Rect& rect);
void PixelsToTwips(fw::Point& point);
