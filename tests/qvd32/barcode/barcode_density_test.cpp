// Module widths at printer resolution: the density the object asks for, rounded to whole dots, as
// measured on the printed image; and the printed-resolution figures the scan relies on.

#include "BarcodeTestSupport.h"

#include "qvd32/objects/CCode128.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The meaning of density depends on format: mils, dots, percent or characters per inch. narrowDots
// is the whole number of dots one module must get at this dpi.
struct DensityCase {
    quint8 format;
    double density;
    int dpi;
    int narrowDots;
};

class ModuleWidthTest : public ::testing::TestWithParam<DensityCase> {};

// Compares the printed runs with the pattern element by element. An element of 2 modules at 3 dots
// each must be exactly 6 pixels wide, so rounding has to happen per module and must not drift
// along the symbol.
TEST_P(ModuleWidthTest, EveryModuleIsTheRoundedNarrowWidth) {
    const DensityCase c = GetParam();
    CCode128 bc;
    bc.densityFormat = c.format;
    bc.density = c.density;
    bc.printHR = 0;
    const QString data = "ABC123";
    const QImage img = bctest::RenderPrinted(bc, data, c.dpi);
    const auto runs = bctest::Runs(img, bctest::BarRow(img));
    const auto& elements = bc.GetPattern().elements;
    // The loop indexes both lists, so their sizes must agree first. Runs starts and ends on dark
    // pixels, which fits a pattern that begins and ends with a bar.
    ASSERT_EQ(runs.size(), elements.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], int(elements[i].width) * c.narrowDots) << "element " << i;
    // The total confirms that the whole symbol has the width of its module count, with nothing
    // gained or lost at the edges.
    EXPECT_EQ(std::accumulate(runs.begin(), runs.end(), 0), int(bc.GetPattern().Modules()) * c.narrowDots);
}

// A Code 128 character has 11 modules, so 1000 / 110 characters per inch means 110 mils per
// character and 10 mils per module, or 3 dots at 300 dpi. In the percent case, 4.5 dots are
// rounded up to 5.
INSTANTIATE_TEST_SUITE_P(Densities, ModuleWidthTest,
                         ::testing::Values(DensityCase{CBarCode::kMils, 10.0, 203, 2}, // 2.03 dots
                                           DensityCase{CBarCode::kMils, 10.0, 300, 3}, // 3.00
                                           DensityCase{CBarCode::kMils, 13.0, 300, 4}, // 3.90
                                           DensityCase{CBarCode::kMils, 7.5, 300, 2},  // 2.25
                                           DensityCase{CBarCode::kMils, 20.0, 203, 4}, // 4.06
                                           DensityCase{CBarCode::kMils, 17.5, 203, 4}, // 3.55
                                           DensityCase{CBarCode::kDotsPerNarrow, 3, 203, 3},
                                           DensityCase{CBarCode::kPercent, 150.0, 300, 5}, // 15 mils = 4.5
                                           DensityCase{CBarCode::kCharsPerInch, 1000.0 / 110.0, 300, 3}));

// The adjustment is added once per element and not once per module. At 3 dots per module, a bar of
// 2 modules becomes 2 × 3 + 1 = 7 dots and a space of 2 modules becomes 2 × 3 - 1 = 5.
TEST(ModuleWidth, BarAndSpaceAdjustmentsAddWholeDots) {
    CCode128 bc;
    bc.density = 10.0;
    bc.printHR = 0;
    bc.barAdjust = 1;
    bc.spaceAdjust = -1;
    const QImage img = bctest::RenderPrinted(bc, "ABC123", 300);
    const auto runs = bctest::Runs(img, bctest::BarRow(img));
    const auto& elements = bc.GetPattern().elements;
    ASSERT_EQ(runs.size(), elements.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], int(elements[i].width) * 3 + (elements[i].bar ? 1 : -1)) << "element " << i;
}

// The expected narrow width in dots, and whether the printed result is still close enough to the
// density asked for.
struct ResolutionCase {
    double mils;
    int dpi;
    int barAdjust;
    int dots;
    bool within;
};

// Checks the figures computed without drawing anything. Rounding 1.52 dots to 2 or widening the
// bars by a dot puts the result outside the margin, while 2.03 rounded to 2 stays inside.
TEST(PrintedResolution, NarrowWidthAndMarginOfError) {
    const ResolutionCase cases[] = {
        {10.0, 203, 0, 2, true},                           // 2.03 dots → 2
        {7.5, 203, 0, 2, false},                           // 1.52 dots → 2: every narrow element a third too wide
        {10.0, 300, 0, 3, true}, {10.0, 300, 1, 3, false}, // one dot more per bar is a third of the narrow width
        {3.0, 203, 0, 1, false},                           // 0.61 dots → at least one dot
    };
    for (const auto& c : cases) {
        CCode128 bc;
        bc.density = c.mils;
        bc.barAdjust = c.barAdjust;
        const CBarCode::PrintedResolution r = bc.GetPrintedResolution("ABC123", c.dpi);
        // Dots are converted to millimetres: 3 dots at 300 dpi are 0.254 mm. The case with one
        // extra dot per bar expects the same 3 dots, so the adjustment affects the margin but not
        // this width.
        EXPECT_NEAR(r.narrowMm, c.dots * 25.4 / c.dpi, 1e-9) << c.mils << " mils at " << c.dpi;
        EXPECT_EQ(r.withinMargin, c.within) << c.mils << " mils at " << c.dpi;
    }
}

} // namespace
