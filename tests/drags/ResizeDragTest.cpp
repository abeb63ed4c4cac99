// The rectangle that a drag on each selection handle gives, with Shift's square and the width limit.

#include "view/drag/ResizeDrag.h"
#include "app/helpers/Units.h"

#include <gtest/gtest.h>

namespace {

using fw::Point;
using fw::Rect;

class ResizeDragTest : public ::testing::Test {
protected:
    // 96 dpi: 15 twips a pixel.
    void SetUp() override { SetMappingDC(96, 96); }
};

// The object: client pixels (100, 50) to (200, 110).
const Rect kObject{100, 50, 200, 110};
constexpr int kNoLimit = 1000000;

struct HandleCase {
    int handle;
    Point mouse;
    bool square;
    Rect expected;
};

TEST_F(ResizeDragTest, EachHandleMovesItsEdgeOrCorner) {
    const HandleCase cases[] = {
        // Edges: only the dragged edge follows the mouse.
        {1, {150, 30}, false, {100, 30, 200, 110}},
        {2, {150, 140}, false, {100, 50, 200, 140}},
        {3, {60, 80}, false, {60, 50, 200, 110}},
        {4, {260, 80}, false, {100, 50, 260, 110}},
        // The top edge dragged below the bottom one turns the rectangle over and keeps the width.
        {1, {150, 130}, false, {100, 110, 200, 130}},
        {3, {230, 80}, false, {200, 50, 230, 110}},
        // Corners: the opposite corner stays.
        {5, {90, 40}, false, {90, 40, 200, 110}},
        {6, {220, 130}, false, {100, 50, 220, 130}},
        {7, {80, 140}, false, {80, 50, 200, 140}},
        {8, {240, 20}, false, {100, 20, 240, 110}},
        // Shift on a corner: the shorter side grows toward the mouse.
        {6, {300, 130}, true, {100, 50, 300, 250}}, // wider: the bottom moves down
        {5, {20, 0}, true, {20, -70, 200, 110}},    // wider (180 x 110): the top moves up
        {6, {130, 300}, true, {100, 50, 350, 300}}, // taller: the right edge moves right
        {7, {180, 300}, true, {-50, 50, 200, 300}}, // taller, mouse left of the anchor: the left edge moves
        // Shift on an edge: a square about the object's centre (150, 80).
        {1, {150, 20}, true, {90, 20, 210, 140}},
        {4, {170, 80}, true, {130, 60, 170, 100}},
    };
    for (const HandleCase& c : cases) {
        const ResizeDrag::Corners corners = ResizeDrag::HandleCorners(kObject, c.handle);
        const Rect r =
            ResizeDrag::ResizeRectByHandle(corners.anchor, c.mouse, c.handle, corners.other, c.square, 1.0f, kNoLimit);
        EXPECT_EQ(r, c.expected) << "handle " << c.handle << " mouse " << c.mouse.x << "," << c.mouse.y
                                 << (c.square ? " square" : "");
    }
}

TEST_F(ResizeDragTest, WidthStopsAtTheLargestExtentButHeightDoesNot) {
    // 3000 twips = 200 pixels at zoom 1, 400 at zoom 2.
    const int extent = 3000;
    struct LimitCase {
        int handle;
        Point mouse;
        float zoom;
        Rect expected;
    };
    const LimitCase cases[] = {
        {4, {900, 80}, 1.0f, {100, 50, 300, 110}},
        {3, {-500, 80}, 1.0f, {0, 50, 200, 110}},
        {4, {900, 80}, 2.0f, {100, 50, 500, 110}},
        {6, {900, 900}, 1.0f, {100, 50, 300, 900}},
        {2, {150, 5000}, 1.0f, {100, 50, 200, 5000}},
        // Square about the centre: half the extent each side.
        {4, {900, 80}, 1.0f, {50, -20, 250, 180}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const LimitCase& c = cases[i];
        const bool square = i == std::size(cases) - 1;
        const ResizeDrag::Corners corners = ResizeDrag::HandleCorners(kObject, c.handle);
        EXPECT_EQ(
            ResizeDrag::ResizeRectByHandle(corners.anchor, c.mouse, c.handle, corners.other, square, c.zoom, extent),
            c.expected)
            << "case " << i;
    }
}

TEST_F(ResizeDragTest, OnlyWholeQuarterTurnsAreResized) {
    const std::pair<float, bool> cases[] = {{0.0f, true},   {90.0f, true},  {180.0f, true},
                                            {270.0f, true}, {-90.0f, true}, {45.0f, false},
                                            {90.5f, false}, {360.0f, true}, {0.25f, false}};
    for (const auto& [rotation, expected] : cases)
        EXPECT_EQ(ResizeDrag::IsQuarterTurn(rotation), expected) << rotation;
}

} // namespace
