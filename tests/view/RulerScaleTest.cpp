// The ruler's scale: the value between numbered ticks in each unit, the tick spacing, the minor ticks, the
// first tick and how numbers are written.

#include "view/rulers/CRulerScale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RulerScale, ValueStepInEachUnitAtNinetySixDpi) {
    struct Case {
        UnitKind units;
        float zoom;
        float step;
        int spacing; // pixels between numbered ticks
    };
    const Case cases[] = {
        {kUnitInches, 1.0f, 1.0f, 96},
        {kUnitDecimalInches, 1.0f, 1.0f, 96},
        {kUnitMillimetres, 1.0f, 10.0f, 38},
        {kUnitCentimetres, 1.0f, 1.0f, 38},
        {kUnitPoints, 1.0f, 100.0f, 133},
        {kUnitTwips, 1.0f, 1000.0f, 67},
        {kUnitPicas, 1.0f, 3.0f, 48},
        // Zoomed out, the steps grow so that ticks stay at least 17 pixels apart.
        {kUnitInches, 0.16f, 2.0f, 31},
        {kUnitMillimetres, 0.16f, 40.0f, 24},
        {kUnitTwips, 0.16f, 2000.0f, 21},
        // Zoomed in until one inch is 600 pixels: tenths of an inch.
        {kUnitInches, 6.25f, 0.1f, 60},
        {kUnitCentimetres, 6.25f, 1.0f, 236},
        {kUnitCentimetres, 20.0f, 0.1f, 76},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CRulerScale::GetValueStep(c.units, c.zoom, 96), c.step) << c.units << " at " << c.zoom;
        const int s = CRulerScale::MajorSpacing(c.units, c.zoom, 96);
        EXPECT_EQ(s, c.spacing) << c.units << " at " << c.zoom;
    }
}

TEST(RulerScale, ExtremeZoomsEndWithAUsableSpacing) {
    const float zooms[] = {0.0f,
                           -1.0f,
                           1e-4f,
                           0.01f,
                           100.0f,
                           1e4f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (UnitKind units = kUnitInches; units <= kUnitPicas; ++units) {
        for (const float zoom : zooms) {
            const float step = CRulerScale::GetValueStep(units, zoom, 96);
            EXPECT_GT(step, 0.0f) << units << " " << zoom;
            EXPECT_GE(CRulerScale::MajorSpacing(units, zoom, 96), 1) << units << " " << zoom;
        }
    }
}

TEST(RulerScale, MinorTicksDivideTheStep) {
    // 96 pixels per inch: halves, quarters, eighths, sixteenths, then nothing closer than 2.5 pixels.
    const auto inches = CRulerScale::MinorTicks(kUnitInches, 96);
    ASSERT_FALSE(inches.empty());
    EXPECT_EQ(inches.front().position, 48);
    EXPECT_EQ(inches.front().top, 7); // the half-inch tick is the longest minor tick
    int halfTicks = 0;
    for (const auto& t : inches) {
        EXPECT_GT(t.position, 0);
        EXPECT_LT(t.position, 96);
        EXPECT_GE(t.top, 7);
        EXPECT_LE(t.top, 11);
        if (t.top == 7) ++halfTicks;
    }
    EXPECT_EQ(halfTicks, 1);
    // Metric units go from halves to tenths.
    const auto millimetres = CRulerScale::MinorTicks(kUnitMillimetres, 38);
    bool tenth = false;
    for (const auto& t : millimetres)
        tenth = tenth || (t.position == 4 && t.top == 11);
    EXPECT_TRUE(tenth);
    // A step too short for any minor tick.
    EXPECT_TRUE(CRulerScale::MinorTicks(kUnitInches, 4).empty());
}

TEST(RulerScale, FirstTickLiesAtOrBeforeTheRulerStart) {
    struct Case {
        int origin;
        int scroll;
        float zoom;
        int s;
        int position;
        double value;
    };
    const Case cases[] = {
        {96, 0, 1.0f, 96, 0, -1},    // the origin one step in: the tick before it is -1
        {96, 96, 1.0f, 96, 0, 0},    // scrolled to the origin
        {96, 140, 1.0f, 96, -44, 0}, // scrolled past it
        {96, 500, 1.0f, 96, -20, 4}, // several steps past it
        {1440, 0, 2.0f, 96, 0, -30}, // far from the origin
        {0, 0, 1.0f, 96, 0, 0},
    };
    for (const Case& c : cases) {
        const auto first = CRulerScale::GetFirstTick(c.origin, c.scroll, c.zoom, c.s, 1.0);
        EXPECT_EQ(first.position, c.position) << c.origin << " " << c.scroll;
        EXPECT_DOUBLE_EQ(first.value, c.value) << c.origin << " " << c.scroll;
        EXPECT_LE(first.position, 0);
        EXPECT_GT(first.position, -c.s);
    }
}

TEST(RulerScale, NumbersShowAbsoluteValuesAndFractionsAfterThePoint) {
    struct Case {
        double value;
        double step;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {3, 1, "3", true},       {-2, 1, "2", true},   // left of or above the origin: no minus sign
        {0.5, 0.5, ".5", false}, {2, 0.1, "2", false}, // whole numbers of a fractional step keep the normal colour
        {0.3, 0.1, ".3", false}, {-1.2, 0.1, ".2", false}, {12, 2, "12", true},
    };
    for (const Case& c : cases) {
        const auto number = CRulerScale::FormatNumber(c.value, c.step);
        EXPECT_EQ(number.text, QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(number.red, c.red) << c.value;
    }
    // Twips are numbered in thousands.
    EXPECT_DOUBLE_EQ(CRulerScale::NumberStep(kUnitTwips, 1.0f, 96), 1.0);
}

} // namespace
