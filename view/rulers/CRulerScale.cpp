/*
 * Works out where ruler ticks go and what their numbers say. GetValueStep picks a step in ruler
 * units that is readable at the given zoom; GetStepInches and MajorSpacing turn it into inches and
 * pixels. That pixel spacing is what MinorTicks subdivides and GetFirstTick counts in, while
 * NumberStep gives the step as numbered. Nothing is stored between calls.
 */
#include "view/rulers/CRulerScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Single-precision constants widened, as the millimetre and centimetre factors of the scale are.
constexpr double kMmPerInch = static_cast<double>(25.4f);
constexpr double kCmPerInch = static_cast<double>(2.54f);
// Bounds the search for a step; a sane zoom needs a handful of rounds.
constexpr int kMaxStepRounds = 100000;

} // namespace

float CRulerScale::BaseStep(UnitKind units) {
    switch (units) {
    case kUnitMillimetres:
        return 10;
    case kUnitPoints:
        return 100;
    case kUnitTwips:
        return 1000;
    case kUnitPicas:
        return 3;
    default:
        return 1; // inches, decimal inches, centimetres
    }
}

double CRulerScale::UnitInches(UnitKind units) {
    switch (units) {
    case kUnitMillimetres:
        return 1.0 / kMmPerInch;
    case kUnitCentimetres:
        return 1.0 / kCmPerInch;
    case kUnitPoints:
        return 1.0 / 72;
    case kUnitTwips:
        return 1.0 / 1440;
    case kUnitPicas:
        return 1.0 / 6;
    default:
        return 1;
    }
}

float CRulerScale::GetValueStep(UnitKind units, float zoom, int dpi) {
    const float base = BaseStep(units);
    // Written as a negation so that NaN is caught too.
    if (!(zoom > 0) || dpi <= 0 || !std::isfinite(zoom)) return base;
    const double unit = UnitInches(units);
    int n = 1;
    bool multiply = true;
    for (int round = 0; round < kMaxStepRounds; ++round) {
        const float v = multiply ? base * float(n) : base / float(n);
        const double p = dpi * double(zoom) * (v * unit);
        if (p < 17) {
            multiply = true;
            n = n == 1 ? 2 : n + 2;
        } else if (p > 550) {
            multiply = false;
            n = n == 1 ? 10 : n + 10;
        } else {
            return v;
        }
    }
    return multiply ? base * float(n) : base / float(n);
}

float CRulerScale::GetStepInches(UnitKind units, float zoom, int dpi) {
    return float(GetValueStep(units, zoom, dpi) * UnitInches(units));
}

int CRulerScale::MajorSpacing(UnitKind units, float zoom, int dpi) {
    // At least 1, so that callers can divide by the spacing and advance by it.
    return std::max(RoundToInt(double(GetStepInches(units, zoom, dpi)) * dpi * zoom), 1);
}

// Divides a major interval of s pixels ever finer until ticks would be under 2.5 pixels apart. For
// s = 96 without tenths, the divisors 2, 4, 8, 16 and 32 are used, and 64 stops at 1.5. Finer
// passes repeat the positions of coarser ones, so 48 occurs several times and the list is not
// sorted overall.
std::vector<CRulerScale::MinorTick> CRulerScale::MinorTicks(UnitKind units, int s) {
    std::vector<MinorTick> ticks;
    // This range test depends on the order of the unit constants.
    const bool tenths = units >= kUnitDecimalInches && units <= kUnitTwips;
    int d = 2;
    for (int pass = 0; pass < 6; ++pass) {
        const double q = double(s) / d;
        if (q < 2.5) break;
        const int top = 13 - std::clamp(20 / d, 2, 6);
        for (int k = 1; k * q < s; ++k)
            ticks.push_back({RoundToInt(k * q), top});
        d = pass == 0 ? (tenths ? 10 : 4) : d * 2;
    }
    return ticks;
}

// Moves the origin tick by whole steps to the last major tick at or before the ruler's start, so
// the position ends between -s + 1 and 0. For t = -250 and s = 96, three steps forward give 38 and
// one back gives -58, so the value has risen by two steps.
CRulerScale::FirstTick CRulerScale::GetFirstTick(int origin, int scrollOffset, float zoom, int s, double step) {
    s = std::max(s, 1);
    FirstTick first;
    long long t = (long long)RoundToInt(origin * double(zoom)) - scrollOffset;
    // Whole steps at once: the ruler may start far from the origin.
    if (t < 0) {
        const long long k = (-t + s - 1) / s;
        t += k * s;
        first.value += double(k) * step;
    }
    if (t > 0) {
        const long long k = (t + s - 1) / s;
        t -= k * s;
        first.value -= double(k) * step;
    }
    first.position = int(t);
    return first;
}

CRulerScale::Number CRulerScale::FormatNumber(double value, double step) {
    char buffer[64];
    const double shown = std::fabs(value);
    std::snprintf(buffer, sizeof buffer, "%.1f", shown);
    QString text = QString::fromLatin1(buffer);
    Number number;
    if (text.endsWith(QLatin1String(".0"))) {
        number.text = QString::number((long long)RoundToInt(shown));
        number.red = step == std::trunc(step);
    } else {
        number.text = text.mid(text.indexOf(QLatin1Char('.')));
    }
    return number;
}

double CRulerScale::NumberStep(UnitKind units, float zoom, int dpi) {
    double w = GetValueStep(units, zoom, dpi);
    // Twips are numbered in thousands, so a step of 1000 counts as 1.
    if (units == kUnitTwips) w /= 1000;
    return w;
}
