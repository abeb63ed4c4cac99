#pragma once
// The arithmetic of a ruler, free of any window: the value between numbered ticks for a unit and zoom, the
// distance between them in pixels, the minor ticks of one step, where the first tick falls and how each
// number is written.

#include "app/helpers/Units.h"

#include <QString>
#include <vector>

class CRulerScale {
public:
    struct MinorTick {
        int position = 0; // pixels from the major tick
        int top = 0;      // the tick runs from here to the ruler's far edge (16)
    };
    struct Number {
        QString text;
        bool red = false; // whole values of a whole step
    };

    // The value between major ticks before scaling, and one unit in inches.
    static float BaseStep(UnitKind units);
    static double UnitInches(UnitKind units);

    // The value between major ticks: chosen so that the step is 17 to 550 pixels apart.
    static float GetValueStep(UnitKind units, float zoom, int dpi);
    static float GetStepInches(UnitKind units, float zoom, int dpi);
    // Pixels between major ticks (at least 1).
    static int MajorSpacing(UnitKind units, float zoom, int dpi);
    // The minor ticks between two major ticks s pixels apart.
    static std::vector<MinorTick> MinorTicks(UnitKind units, int s);

    // The first major tick at or before the ruler's start, in (-s, 0], with the label value at it.
    struct FirstTick {
        int position = 0;
        double value = 0;
    };
    static FirstTick GetFirstTick(int origin, int scrollOffset, float zoom, int s, double step);

    // The number shown at a major tick: the absolute value; whole values in full (red when the step is
    // whole), fractions from the decimal point on.
    static Number FormatNumber(double value, double step);
    // The step as numbered: thousands of twips for twips.
    static double NumberStep(UnitKind units, float zoom, int dpi);
};
