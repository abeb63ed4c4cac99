// The label view's scale arithmetic: zoom steps and limits, the client/drawing-space mapping, the scroll
// range, the centring origin, the page shadow and the markup transform.

#include "view/zoom/ViewZoom.h"
#include "app/helpers/Units.h"

#include <QLineF>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks static scale functions against expected figures or ranges; they take their inputs as
// arguments, apart from the screen resolution, which the fixture sets before each test. Two spaces
// meet here: twips, 1440 to the inch with y growing upwards, so that origins have a negative y,
// and pixels, with y growing downwards. The results build on each other: the scroll size at a zoom
// feeds the centring origin, and an origin in turn feeds the scroll position, the page rectangles
// and the markup transform.
class ViewZoomTest : public ::testing::Test {
protected:
    // At 96 dpi a pixel is 15 twips, the ratio behind the pixel figures below: 1440 twips are 96
    // pixels and 180 twips are 12.
    void SetUp() override { SetMappingDC(96, 96); }
};

// The two ends behave differently. A step in that would reach 15.0 is dropped whole, so 14.8 stays
// 14.8, while a step out is cut short at 0.16. A step adds a fixed amount, 0.4 for 40 percent,
// whatever the current zoom.
TEST_F(ViewZoomTest, ZoomStepsStopAtTheirLimits) {
    struct Case {
        float zoom;
        int percent;
        float zoomIn;
        float zoomOut;
    };
    const Case cases[] = {
        {1.0f, 40, 1.4f, 0.6f},    {14.8f, 40, 14.8f, 14.4f}, // 15.2 would pass the limit: the zoom stays
        {14.6f, 40, 14.6f, 14.2f},                            // exactly 15.0 is not allowed either
        {0.4f, 40, 0.8f, 0.16f},                              // 0.0 is raised to the minimum
        {0.2f, 40, 0.6f, 0.16f},   {1.0f, 0, 1.0f, 1.0f},     // no step: nothing but recentring
        {1.0f, -40, 1.0f, 0.16f},                             // read as unsigned: a huge step
    };
    for (const Case& c : cases) {
        // For -40 the unsigned reading is 4294967256, a step in the millions: zooming in would
        // pass the limit and leaves 1.0, zooming out ends at the minimum.
        const double step = ViewZoom::StepFromPercent(c.percent);
        EXPECT_NEAR(ViewZoom::ZoomIn(c.zoom, step), c.zoomIn, 1e-5) << c.zoom << " +" << c.percent;
        EXPECT_NEAR(ViewZoom::ZoomOut(c.zoom, step), c.zoomOut, 1e-5) << c.zoom << " -" << c.percent;
    }
    // Compared exactly: at the minimum the zoom must come back as the same float, not as a near
    // value.
    EXPECT_EQ(ViewZoom::ZoomOut(0.16f, 0.4), 0.16f);
}

// The mapping is (client + scroll) / zoom, then rounding: (10 + 100) / 0.5 gives 220 and (10 + 50)
// / 0.5 gives 120. The negative case mirrors the positive one, -1.5 going to -2 and not to -1.
TEST_F(ViewZoomTest, ClientToLabelRoundsHalfAwayFromZero) {
    struct Case {
        QPoint client;
        QPoint scroll;
        float zoom;
        QPoint label;
    };
    const Case cases[] = {
        {{10, 20}, {0, 0}, 1.0f, {10, 20}},      {{3, 5}, {0, 0}, 2.0f, {2, 3}}, // 1.5 and 2.5 round away from zero
        {{10, 10}, {100, 50}, 0.5f, {220, 120}}, {{-3, -5}, {0, 0}, 2.0f, {-2, -3}},
        {{0, 0}, {17, 0}, 4.0f, {4, 0}}, // 4.25
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewZoom::ClientToLabel(c.client, c.scroll, c.zoom), c.label) << c.zoom;
    // Only the corner takes the scroll: x is (10 + 10) / 2 = 10, while the size is just divided,
    // 30 x 40 becoming 15 x 20.
    const QRect r = ViewZoom::ClientRectToLabel(QRect(10, 20, 30, 40), {10, 0}, 2.0f);
    EXPECT_EQ(r, QRect(10, 10, 15, 20));
}

TEST_F(ViewZoomTest, ClientLabelClientRoundTripsWithinHalfAZoomStep) {
    const float zooms[] = {0.16f, 0.37f, 1.0f, 1.4f, 2.0f, 7.5f, 14.8f};
    const QPoint scrolls[] = {{0, 0}, {137, 59}, {2000, 4111}};
    for (const float zoom : zooms) {
        for (const QPoint scroll : scrolls) {
            for (int x = -3; x < 700; x += 37) {
                // The start at -3 and the 600 - x make both coordinates go below zero, y down to
                // -63 at x = 663, so points outside the client area are covered too.
                const QPoint client(x, 600 - x);
                const QPoint back =
                    ViewZoom::LabelToClient(ViewZoom::ClientToLabel(client, scroll, zoom), scroll, zoom);
                // A drawing-space pixel covers `zoom` client pixels: the trip lands inside it.
                const double tolerance = std::max(0.0, zoom / 2.0) + 0.5;
                EXPECT_LE(std::abs(back.x() - client.x()), tolerance) << zoom << " " << x;
                EXPECT_LE(std::abs(back.y() - client.y()), tolerance) << zoom << " " << x;
                // Up to zoom 1 a label pixel is no larger than a client pixel, so the rounding to
                // label space costs at most half a client pixel and the way back must restore the
                // point exactly.
                if (zoom <= 1.0f) {
                    EXPECT_EQ(back, client) << zoom << " " << x;
                }
            }
        }
    }
}

TEST_F(ViewZoomTest, ScrollRangeCoversThirtyInchesOfDesk) {
    // 8.5 x 11 inches at zoom 1 and 96 dpi: (8.5 + 30) and (11 + 30) inches.
    EXPECT_EQ(ViewZoom::TotalScrollSize({12240, 15840}, 1.0f), QSize(3696, 3936));
    // The 30 inches of desk grow with the zoom like the page does, so zoom 2 doubles the whole
    // range. An empty page still leaves the desk, 30 * 96 = 2880.
    EXPECT_EQ(ViewZoom::TotalScrollSize({12240, 15840}, 2.0f), QSize(7392, 7872));
    EXPECT_EQ(ViewZoom::TotalScrollSize({0, 0}, 1.0f), QSize(2880, 2880));
    EXPECT_EQ(ViewZoom::LineSize({3000, 100}, {400, 200}, {16, 16}), QSize(20, 16));
    // The 16 is no lower bound: an empty client area gives a line of 1, which is still not zero.
    // In the case above, 16 comes out on the axis where the range of 100 fits into the client's
    // 200.
    EXPECT_EQ(ViewZoom::LineSize({3000, 3000}, {0, 0}, {16, 16}), QSize(1, 1));
}

TEST_F(ViewZoomTest, CentringOriginStaysOneInchInsideTheDesk) {
    const QSize extent(12240, 15840);
    for (const float zoom : {0.16f, 1.0f, 3.0f, 14.8f}) {
        const QSize total = ViewZoom::TotalScrollSize(extent, zoom);
        // The clients run from empty to far larger than the scroll range, where plain centring
        // could push the origin past the edge of the desk.
        for (const QSize client : {QSize(0, 0), QSize(300, 200), QSize(5000, 5000), QSize(100000, 100000)}) {
            const QPoint o = ViewZoom::LabelOriginFor(total, client, extent, zoom, true);
            EXPECT_GE(o.x(), 1440) << zoom;
            EXPECT_LE(o.y(), -1440) << zoom;
            EXPECT_EQ(ViewZoom::LabelOriginFor(total, client, extent, zoom, false), QPoint(0, 0));
        }
    }
    // In a small window the origin centres the used extent in the scroll range.
    const QSize total = ViewZoom::TotalScrollSize(extent, 1.0f);
    // The range is 38.5 x 41 inches and the page 8.5 x 11, which leaves 30 inches on each axis;
    // half of that is 15 inches, or 21600 twips.
    EXPECT_EQ(ViewZoom::LabelOriginFor(total, {300, 200}, extent, 1.0f, true), QPoint(21600, -21600));
}

TEST_F(ViewZoomTest, ShadowMovesRightUnscaledAndDownScaled) {
    const QPoint s(1440, -1440);
    const QSize p(2880, 1440);
    const fw::Rect page1 = ViewZoom::PageRectTwips(s, p, 1.0f);
    const fw::Rect shadow1 = ViewZoom::ShadowRectTwips(s, p, 1.0f);
    EXPECT_EQ(shadow1.left - page1.left, 180);
    EXPECT_EQ(page1.top - shadow1.top, 180);
    const fw::Rect page2 = ViewZoom::PageRectTwips(s, p, 2.0f);
    const fw::Rect shadow2 = ViewZoom::ShadowRectTwips(s, p, 2.0f);
    EXPECT_EQ(shadow2.left - page2.left, 180);
    // Top values fall as one goes down, so page minus shadow is positive when the shadow lies
    // lower. The drop doubles with the zoom, 180 to 360, while the shift to the right stays at
    // 180.
    EXPECT_EQ(page2.top - shadow2.top, 360);
    EXPECT_EQ(shadow2.right - shadow2.left, page2.right - page2.left);
    EXPECT_EQ(shadow2.top - shadow2.bottom, page2.top - page2.bottom);
    // In pixels at 96 dpi: the page at (192, 192), 384 x 192 pixels at zoom 2.
    EXPECT_EQ(ViewZoom::TwipsRectToPixels(page2), QRect(192, 192, 384, 192));
    // The shadow offset in pixels is 180 / 15 = 12 to the right and 360 / 15 = 24 down, from the
    // page corner at (192, 192).
    EXPECT_EQ(ViewZoom::TwipsRectToPixels(shadow2), QRect(204, 216, 384, 192));
}

TEST_F(ViewZoomTest, ZoomForRectNeverDividesByZero) {
    struct Case {
        QRect rect;
        QSize client;
        float zoom;
    };
    const Case cases[] = {
        {QRect(0, 0, 100, 50), {400, 400}, 4.0f},
        {QRect(0, 0, 10, 10), {4000, 4000}, 15.0f}, // never beyond the maximum
        {QRect(0, 0, 0, 0), {400, 400}, 15.0f},     // a point counts as one pixel
        {QRect(0, 0, 100, 100), {0, 0}, ViewZoom::kFloorZoom},
        {QRect(0, 0, 100, 100), {0, 400}, ViewZoom::kFloorZoom},
    };
    for (const Case& c : cases) {
        // The tighter axis decides: 400 / 100 is 4 and 400 / 50 is 8, so the first case gives 4.
        // Unlike a zoom step, a fit may reach 15.0 itself.
        const float zoom = ViewZoom::ZoomForRect(c.rect, c.client);
        EXPECT_NEAR(zoom, c.zoom, 1e-6);
        EXPECT_GT(zoom, 0.0f);
    }
    // NaN compares false with every bound, so clamping alone would not catch it; it has to be
    // replaced by 1.
    EXPECT_EQ(ViewZoom::SafeZoom(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    EXPECT_EQ(ViewZoom::SafeZoom(0.0f), ViewZoom::kFloorZoom);
    EXPECT_EQ(ViewZoom::SafeZoom(1e30f), ViewZoom::kCeilingZoom);
}

TEST_F(ViewZoomTest, CentringKeepsThePointUnderTheWindowCentre) {
    const QPoint origin(21600, -21600);
    const QSize client(640, 480);
    for (const float zoom : {0.5f, 1.0f, 2.2f}) {
        const QPoint p(123, 77);
        const QPoint scroll = ViewZoom::ScrollForCentre(p, origin, client, zoom);
        const QPoint centre = ViewZoom::ViewCentre(scroll, client, origin, zoom);
        // One unit of slack is for rounding: at zoom 0.5 half a scroll pixel is already a whole
        // label pixel.
        EXPECT_LE(std::abs(centre.x() - p.x()), 1) << zoom;
        EXPECT_LE(std::abs(centre.y() - p.y()), 1) << zoom;
    }
    // A page smaller than the window lies in its middle.
    const QPoint scroll = ViewZoom::CentredScroll({1440, -1440}, {1440, 1440}, {400, 300}, 1.0f);
    // The page corner is at pixel 96 and the page is 96 pixels wide, so the scroll is 96 - 152 =
    // -56 across and 96 - 102 = -6 down. Negative scroll positions are therefore valid results.
    EXPECT_EQ(scroll, QPoint(96 - (400 - 96) / 2, 96 - (300 - 96) / 2));
}

TEST_F(ViewZoomTest, MarkupTransformTurnsAboutThePageCorner) {
    const QPoint origin(1440, -1440);
    const QSize page(2880, 1440); // 192 x 96 pixels; the origin lies at (96, 96)
    struct Case {
        float angle;
        QPointF pivot; // the page corner that the quarter turn keeps in place
    };
    const Case cases[] = {
        {0.0f, {96, 96}},          {-90.0f, {96, 96 + 96}}, {-180.0f, {96 + 192, 96 + 96}},
        {-270.0f, {96 + 192, 96}}, {90.0f, {96 + 192, 96}},
    };
    for (const Case& c : cases) {
        const QTransform t = ViewZoom::MarkupTransform(origin, page, 1.0f, c.angle);
        // The transform takes points relative to the page corner and returns them with the origin
        // added, so the pivot goes in without the (96, 96) and must come out with it.
        const QPointF layerPivot = c.pivot - QPointF(96, 96);
        const QPointF p = t.map(layerPivot);
        EXPECT_NEAR(p.x(), c.pivot.x(), 1e-6) << c.angle;
        EXPECT_NEAR(p.y(), c.pivot.y(), 1e-6) << c.angle;
        // A turn keeps lengths.
        const QLineF unit = t.map(QLineF(layerPivot, layerPivot + QPointF(10, 0)));
        EXPECT_NEAR(unit.length(), 10.0, 1e-6) << c.angle;
    }
    const QTransform z2 = ViewZoom::MarkupTransform(origin, page, 2.0f, 0.0f);
    // The zoom scales the origin as well as the point: 96 becomes 192 and 10 becomes 20.
    EXPECT_EQ(z2.map(QPointF(10, 10)), QPointF(192 + 20, 192 + 20));
}

} // namespace
