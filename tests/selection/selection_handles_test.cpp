// Handles and hit tests of the selection, in device pixels at 96 dots per inch (15 twips a pixel).

#include "tests/support/LabelFixture.h"
#include "view/selection/TSelectList.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using testsupport::AddLine;
using testsupport::AddShape;

// Checks where the handles of a selection lie, which id and cursor a point on them gives, and how
// drawing them behaves. SetUp selects one box of 100 x 60 pixels and keeps its device frame, and
// the tests build their points as offsets from a frame, so they don't depend on where the origin
// falls on the screen. Tests that need another object put it in a second selection and leave the
// fixture's one alone. The expected numbers follow from 15 twips a pixel, so the resolution must
// be set before a frame is taken.
class SelectionHandlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::UseScreenResolution();
        box = AddShape(label, kShapeRectangle, 1440, -1440, 1500, 900); // 100 x 60 pixels
        selection.Select(box);
        frame = TSelectList::GetDeviceFrame(*box, label.GetLayout(), 1.0f, false);
    }
    // Declared before the selection and so destroyed after it: the selection never outlives the
    // label whose objects it points to.
    CQVDLabel label;
    CLabelObj* box = nullptr;
    TSelectList selection;
    fw::Rect frame;
};

// Ids 1 to 4 are the top, bottom, left and right middles, 5 to 8 the corners top left, bottom
// right, bottom left and top right. Opposite handles share a cursor: 1 for top and bottom, 2 for
// left and right, 3 for corners 5 and 6, 4 for corners 7 and 8.
TEST_F(SelectionHandlesTest, EachHandleAnswersWithItsIdAndCursor) {
    ASSERT_EQ(frame.Width(), 100);
    ASSERT_EQ(frame.Height(), 60);
    const int mx = frame.left + 50;
    const int my = frame.top + 30;
    struct Case {
        fw::Point at;
        int id;
        int cursor;
    };
    const Case cases[] = {
        {{frame.left, frame.top}, 5, 3},
        {{frame.left, frame.bottom}, 7, 4},
        {{frame.left, my}, 3, 2},
        {{mx, frame.top}, 1, 1},
        {{mx, frame.bottom}, 2, 1},
        {{frame.right, frame.top}, 8, 4},
        {{frame.right, frame.bottom}, 6, 3},
        {{frame.right, my}, 4, 2},
        {{mx, my}, 0, 0}, // inside the object, on no handle
        // The square runs from centre - 4 to centre + 4, its right and bottom edges excluded.
        {{frame.left - 4, frame.top - 4}, 5, 3},
        {{frame.left + 3, frame.top + 3}, 5, 3},
        {{frame.left + 4, frame.top}, 0, 0},
        {{frame.left, frame.top - 5}, 0, 0},
    };
    for (const Case& test : cases) {
        // A pointer that is neither null nor the box, so a miss passes only if HitTestHandle
        // itself writes null.
        CLabelObj* hit = reinterpret_cast<CLabelObj*>(1);
        EXPECT_EQ(selection.HitTestHandle(test.at, 1.0f, label, &hit), test.id) << test.at.x << "," << test.at.y;
        EXPECT_EQ(hit, test.id ? box : nullptr);
        EXPECT_EQ(selection.GetHandleCursor(test.at, 1.0f, label, &hit), test.cursor);
    }
}

// With all squares overlapping, the first one tested wins. At the centre that is 5. The second
// point is 7 pixels right of the left edge, beyond the left and middle squares, and shows 8 coming
// before 4 and 6. The third does the same downwards: 7 comes before 2 and 6.
TEST_F(SelectionHandlesTest, OverlappingHandlesAnswerInTestOrder) {
    // A box of 4 x 4 pixels: every handle square covers its centre.
    CQVDLabel small;
    CLabelObj* dot = AddShape(small, kShapeRectangle, 0, 0, 60, 60);
    TSelectList one;
    one.Select(dot);
    const fw::Rect f = TSelectList::GetDeviceFrame(*dot, small.GetLayout(), 1.0f, false);
    const fw::Point centre{f.left + 2, f.top + 2};
    EXPECT_EQ(one.HitTestHandle(centre, 1.0f, small, nullptr), 5);
    EXPECT_EQ(one.HitTestHandle({f.right + 3, f.top + 2}, 1.0f, small, nullptr), 8);
    EXPECT_EQ(one.HitTestHandle({f.left + 2, f.bottom + 3}, 1.0f, small, nullptr), 7);
}

TEST_F(SelectionHandlesTest, ALineHasOnlyItsTwoEndHandles) {
    CLine* line = AddLine(label, QPoint(0, 0), QPoint(1500, -750));
    TSelectList one;
    one.Select(line);
    const fw::Rect ends = TSelectList::GetDeviceFrame(*line, label.GetLayout(), 1.0f, false);
    fw::Rect rects[8];
    TSelectList::GetHandleRects(rects, ends, true);
    // Unused handles get a rectangle of -1s. Only indexes 0 and 6 are left for a line, and they
    // belong to the ids 5 and 6 tested below.
    for (int i : {1, 2, 3, 4, 5, 7})
        EXPECT_EQ(rects[i], (fw::Rect{-1, -1, -1, -1}));
    struct Case {
        fw::Point at;
        int id;
        int cursor;
    };
    // The line spans 100 x 50 pixels, so the last point is its middle: on the line itself, yet on
    // no handle.
    const Case cases[] = {{{ends.left, ends.top}, 5, 3},
                          {{ends.right, ends.bottom}, 6, 3},
                          {{ends.left, ends.bottom}, 0, 0},
                          {{ends.left + 50, ends.top + 25}, 0, 0}};
    for (const Case& test : cases) {
        EXPECT_EQ(one.HitTestHandle(test.at, 1.0f, label, nullptr), test.id);
        EXPECT_EQ(one.GetHandleCursor(test.at, 1.0f, label, nullptr), test.cursor);
    }
}

TEST_F(SelectionHandlesTest, HandlesKeepTheirSizeOnScreenAtEveryZoom) {
    // 90 / zoom twips: zoom 2 gives 45 twips (3 pixels, half 2), zoom 0.5 gives 180 (12 pixels, half 7).
    struct Case {
        float zoom;
        int offset;
        int id;
    };
    // Each zoom has a pair of offsets, the last pixel inside the square (half - 1) and the first
    // one outside (half). The frame from zoom 1 serves for all of them, because the zoom changes
    // the size of the handles here and not the place of the object.
    const Case cases[] = {{1.0f, 3, 5}, {1.0f, 4, 0}, {2.0f, 1, 5}, {2.0f, 2, 0}, {0.5f, 6, 5}, {0.5f, 7, 0}};
    for (const Case& test : cases) {
        const fw::Point at{frame.left + test.offset, frame.top};
        EXPECT_EQ(selection.HitTestHandle(at, test.zoom, label, nullptr), test.id)
            << "zoom " << test.zoom << " offset " << test.offset;
    }
}

TEST_F(SelectionHandlesTest, ObjectHitTestUsesTheSelectTolerance) {
    CLine* line = AddLine(label, QPoint(0, -3000), QPoint(3000, -3000));
    TSelectList one;
    one.Select(line);
    const fw::Rect ends = TSelectList::GetDeviceFrame(*line, label.GetLayout(), 1.0f, false);
    struct Case {
        int pixelsOff; // 15 twips each; the tolerance is 89 twips
        bool hit;
    };
    // 5 pixels are 75 twips and lie within the tolerance, 7 pixels are 105 and lie outside. Both
    // signs are tried, so the tolerance holds above and below the line.
    for (const Case& test : {Case{0, true}, Case{5, true}, Case{-5, true}, Case{7, false}, Case{-7, false}})
        EXPECT_EQ(one.HitTest({ends.left + 100, ends.top + test.pixelsOff}, label.GetLayout()), test.hit)
            << test.pixelsOff;
    // The same point on the line misses here, because this selection holds only the box: HitTest
    // asks the selected objects, not the whole label.
    EXPECT_FALSE(selection.HitTest({ends.left + 100, ends.top}, label.GetLayout()));
}

// The second drawing must cancel the first, so a selection can be removed by drawing it again.
// That works only if both passes cover the same pixels, hence the same translation, which puts the
// box's corner at (50, 50), well inside the image.
TEST_F(SelectionHandlesTest, DrawingTwiceLeavesTheImageAsItWas) {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The copy shares its pixels with the image until the painter writes to it. Then the image
    // detaches and this one stays white.
    const QImage before = image;
    {
        QPainter painter(&image);
        painter.translate(-frame.left + 50, -frame.top + 50);
        selection.Draw(painter, 1.0f, nullptr, label);
    }
    EXPECT_NE(image, before);
    {
        // A new painter in its own block: the first has ended before the image is compared, and
        // two painters can't be active on one image.
        QPainter painter(&image);
        painter.translate(-frame.left + 50, -frame.top + 50);
        selection.Draw(painter, 1.0f, nullptr, label);
    }
    EXPECT_EQ(image, before);
}

} // namespace
