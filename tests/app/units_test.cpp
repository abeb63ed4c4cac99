// Unit conversions, rounding and the device mapping, with the factors the files have always used.

#include "app/ErrorReporting.h"
#include "app/helpers/Units.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Pins the arithmetic that takes label measurements to twips, 1440 to the inch, and on to other
// units or device pixels. The Units tests are tables of plain calls that share nothing. The
// DeviceMapping tests depend on a resolution held outside them: SetMappingDC sets dpiX and dpiY,
// the pixel conversions use them, and the fixture clears them afterwards. Each mapping test
// therefore has to set its own resolution before it converts.
TEST(Units, StoredFactorsAreTheWidenedSinglePrecisionConstants) {
    // 25.4 mm is 1440.18 twips with these factors, 1440.0 with 1/25.4: the result must not drift.
    EXPECT_EQ(static_cast<double>(0.039375f), 0.039374999701976776);
    EXPECT_EQ(static_cast<double>(0.3937f), 0.3937000036239624);
}

struct ToTwipsCase {
    float value;
    UnitKind unit;
    int twips;
};

TEST(Units, UnitsToTwips) {
    // Most units round halves away from zero: 0.5/1440 inch is half a twip and gives 1, 0.49/1440
    // gives 0. Plain twips are cut instead, so 12.7 gives 12 and -12.7 gives -12. Unit 0 counts as
    // inches: 2.5 gives 3600.
    const ToTwipsCase cases[] = {
        {25.4f, kUnitMillimetres, 1440},  {10.0f, kUnitCentimetres, 5669},
        {72.0f, kUnitPoints, 1440},       {1.0f, kUnitPicas, 240},
        {12.7f, kUnitTwips, 12},          {-12.7f, kUnitTwips, -12},
        {0.00035f, kUnitInches, 1},       {-0.00035f, kUnitInches, -1},
        {1.0f, kUnitDecimalInches, 1440}, {2.5f, 0, 3600},
        {0.0f, kUnitMillimetres, 0},      {-25.4f, kUnitMillimetres, -1440},
        {0.5f / 1440, kUnitInches, 1},    {-0.5f / 1440, kUnitInches, -1},
        {0.49f / 1440, kUnitInches, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitsToTwips(c.value, c.unit), c.twips) << c.value << " in unit " << c.unit;
}

struct ToUnitsCase {
    int twips;
    UnitKind unit;
    float value;
};

TEST(Units, TwipsToUnits) {
    // The way back divides by the same stored factors, so 1440 twips are 1/0.039375 = 25.396826 mm
    // and not 25.4.
    const ToUnitsCase cases[] = {
        {1440, kUnitMillimetres, 25.396826f},
        {1440, kUnitCentimetres, 2.540005f},
        {1440, kUnitPoints, 72.0f},
        {240, kUnitPicas, 1.0f},
        {123457, kUnitTwips, 123457.0f},
        {720, kUnitInches, 0.5f},
        {720, 0, 0.5f},
        {-1440, kUnitDecimalInches, -1.0f},
        {1, kUnitInches, 1.0f / 1440},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TwipsToUnits(c.twips, c.unit), c.value) << c.twips << " in unit " << c.unit;
}

TEST(Units, UnitAboveSevenIsAnInternalError) {
    // Seven is the highest unit the conversions accept; the last value is what -1 becomes in an
    // unsigned type.
    for (UnitKind bad : {8u, 9u, 0xFFFFFFFFu}) {
        try {
            UnitsToTwips(1.0f, bad);
            ADD_FAILURE() << "no error for unit " << bad;
        } catch (const TException& e) {
            // The exception leaves the conversion unreported: at this point the error is neither
            // fatal nor marked as shown.
            EXPECT_EQ(e.code, 6u);
            EXPECT_FALSE(e.fatal);
            EXPECT_FALSE(e.shown);
        }
        EXPECT_THROW(TwipsToUnits(1440, bad), TException);
        EXPECT_THROW(ConvertUnits(1.0f, kUnitInches, bad), TException);
    }
}

TEST(Units, ConvertUnits) {
    // Equal units keep the value exactly; it does not pass through whole twips.
    EXPECT_EQ(ConvertUnits(0.1f, kUnitMillimetres, kUnitMillimetres), 0.1f);
    // Different units pass through whole twips: 0.1 mm is 6 twips, i.e. 0.3 pt.
    EXPECT_FLOAT_EQ(ConvertUnits(0.1f, kUnitMillimetres, kUnitPoints), 0.3f);
    EXPECT_FLOAT_EQ(ConvertUnits(1.0f, kUnitInches, kUnitPicas), 6.0f);
    EXPECT_FLOAT_EQ(ConvertUnits(2.0f, 0, kUnitInches), 2.0f);
    // Round trip gives the value back up to the twip.
    EXPECT_NEAR(
        ConvertUnits(ConvertUnits(12.34f, kUnitMillimetres, kUnitCentimetres), kUnitCentimetres, kUnitMillimetres),
        12.34f, 25.4f / 1440);
}

TEST(Units, RoundToDecimals) {
    struct Case {
        float value;
        int decimals;
        float result;
    };
    // 1.005f is stored just below 1.005, yet must give 1.01: times 100 in single precision it is
    // 100.5, while in double precision it would stay below and give 1.00. Negative decimals round
    // before the point: 1250 with -2 becomes 12.5, then 13, then 1300.
    const Case cases[] = {
        {1.005f, 2, 1.01f}, {-2.5f, 0, -3.0f}, {2.5f, 0, 3.0f},           {2.449f, 1, 2.4f},
        {-1.25f, 1, -1.3f}, {0.0f, 3, 0.0f},   {1234.5678f, 2, 1234.57f}, {1250.0f, -2, 1300.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RoundToDecimals(c.value, c.decimals), c.result) << c.value;
}

TEST(Units, RoundToIntIsHalfAwayFromZeroAndSaturates) {
    EXPECT_EQ(RoundToInt(0.5), 1);
    EXPECT_EQ(RoundToInt(-0.5), -1);
    EXPECT_EQ(RoundToInt(1.4999), 1);
    EXPECT_EQ(RoundToInt(-1.4999), -1);
    EXPECT_EQ(RoundToInt(-0.0), 0);
    // 1e12 does not fit an int, and a bare cast of it would be undefined behaviour, so the result
    // stops at the limit.
    EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(-1e12), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(Units, Abbreviations) {
    const std::pair<UnitKind, const char*> cases[] = {
        {kUnitInches, "in"}, {kUnitDecimalInches, "in"}, {kUnitMillimetres, "mm"}, {kUnitCentimetres, "cm"},
        {kUnitPoints, "pt"}, {kUnitTwips, "tw"},         {kUnitPicas, "pi"},
    };
    for (const auto& [unit, name] : cases) {
        QString text;
        GetUnitsAbbreviation(unit, text);
        EXPECT_EQ(text, QString::fromLatin1(name));
    }
    // Unlike the conversions, the abbreviation raises no error for unit 8, and unit 0 is not taken
    // as inches here. The caller's text stays as it was.
    for (UnitKind outside : {0u, 8u}) {
        QString text = QStringLiteral("unchanged");
        GetUnitsAbbreviation(outside, text);
        EXPECT_EQ(text, QStringLiteral("unchanged"));
    }
}

class DeviceMapping : public ::testing::Test {
protected:
    // The resolution outlives a test, so it is put back to "no mapping" for the next one.
    void TearDown() override { SetMappingDC(0, 0); }
};

TEST_F(DeviceMapping, YChangesSignBetweenLabelAndDevice) {
    SetMappingDC(96, 96);
    EXPECT_EQ(TwipsToPixelsY(1440), -96);
    EXPECT_EQ(PixelsToTwipsY(-96), 1440);
    EXPECT_EQ(TwipsToPixelsX(1440), 96);
    EXPECT_EQ(PixelsToTwipsX(96), 1440);
    EXPECT_EQ(TwipsToPixelsX(7), 0); // 0.47 px
    EXPECT_EQ(TwipsToPixelsX(8), 1); // 0.53 px
    // -8 twips are -0.53 pixels, rounded to -1, and the change of sign on Y makes that 1.
    EXPECT_EQ(TwipsToPixelsY(-8), 1);
    EXPECT_EQ(TwipsToPixelsX(-8), -1);
}

TEST_F(DeviceMapping, AxesUseTheirOwnResolution) {
    SetMappingDC(300, 600);
    // At 300 by 600 dpi, X goes 1440 * 300 / 1440 = 300 and Y goes -720 * 600 / 1440 = -300,
    // turned to 300. Swapped axes would show at once.
    fw::Rect rect{1440, -720, 2880, -1440};
    TwipsToPixels(rect);
    EXPECT_EQ(rect, (fw::Rect{300, 300, 600, 600}));
    PixelsToTwips(rect);
    EXPECT_EQ(rect, (fw::Rect{1440, -720, 2880, -1440}));

    fw::Point point{144, 144};
    TwipsToPixels(point);
    EXPECT_EQ(point, (fw::Point{30, -60}));
    PixelsToTwips(point);
    EXPECT_EQ(point, (fw::Point{144, 144}));

    std::vector<fw::Point> points{{0, 0}, {1440, 1440}, {-144, 72}};
    TwipsToPixels(points);
    EXPECT_EQ(points, (std::vector<fw::Point>{{0, 0}, {300, -600}, {-30, -30}}));
}

TEST_F(DeviceMapping, TakesTheResolutionOfAPaintDevice) {
    QImage image(10, 10, QImage::Format_RGB32);
    // 11811 dots per metre are 299.9994 dpi, so the expected 300 needs rounding, not cutting.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(23622); // 600 dpi
    SetMappingDC(image);
    EXPECT_EQ(dpiX, image.logicalDpiX());
    EXPECT_EQ(dpiY, image.logicalDpiY());
    EXPECT_EQ(dpiX, 300);
    EXPECT_EQ(dpiY, 600);
}

// With a resolution of 0 the way from pixels to twips has nothing to divide by; the answer is 0
// instead of a division by zero.
TEST_F(DeviceMapping, WithoutAMappingPixelsGiveZeroTwips) {
    SetMappingDC(0, 0);
    EXPECT_EQ(PixelsToTwipsX(96), 0);
    EXPECT_EQ(PixelsToTwipsY(96), 0);
    EXPECT_EQ(TwipsToPixelsX(1440), 0);
}

} // namespace
