// The rotation handle drag on the view: the angle in whole steps of the preference (a step of 0 included),
// one "Rotation" step that Undo takes back, and a press without a move.

#include "DragFixture.h"

#include "app/frame/ToolIds.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CRectangle.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoStrings.h"

#include <QPainterPath>

#include <cmath>

namespace dragtest {
namespace {

// Drives the rotation handle with real mouse input and checks the angle the box ends up with.
// SetUp picks the rotation tool for each test, and OtherToolsDoNotRotate then replaces it. The box
// starts unturned, so the angle of the mouse about Centre(), counted counter-clockwise from the
// right, is the expected rotation itself.
class RotateViewTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        tool = ID_TOOL_ROTATION;
    }
    // The box turns about its centre (750, -600); its right handle lies straight right of the centre.
    QPoint Centre() const { return ClientOf({750, -600}); }
};

// The mouse angle is rounded to the nearest multiple of the step. The offset (60, -30) lies at
// about 26.6 degrees: step 1 gives 27, step 15 gives 30. Steps 0 and -5 also give 27, the same as
// step 1. With step 90, (30, -40) at about 53.1 degrees rounds up to 90. Angles below the
// horizontal come out positive, so (30, 30) is 315 and not -45.
TEST_F(RotateViewTest, TheAngleTakesWholeStepsOfThePreference) {
    struct Case {
        int step;
        QPoint mouse; // from the centre, pixels, y down
        float expected;
    } const cases[] = {
        {1, {30, -30}, 45.0f},  {1, {0, -30}, 90.0f},   {1, {-30, 0}, 180.0f},  {1, {30, 30}, 315.0f},
        {1, {60, -30}, 27.0f},  {15, {60, -30}, 30.0f}, {15, {30, 30}, 315.0f}, {0, {60, -30}, 27.0f},
        {-5, {60, -30}, 27.0f}, {90, {30, -40}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " mouse " << c.mouse.x() << "," << c.mouse.y());
        prefs.rotationSnapDegrees = c.step;
        SelectOnly(Box());
        // Cleared so that the modified flag checked after the drag can come only from this case.
        Doc().SetModifiedFlag(false);
        const std::vector<std::string> before = Fingerprint();
        Drag(HandlePoint(*Box(), 4), Centre() + c.mouse);

        const float angle = Box()->GetRotation();
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_FLOAT_EQ(angle, c.expected);
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(View().selection.GetFirst(), Box());
        // A failed ASSERT leaves the test here, before GetTop could be asked for a step that is
        // not there.
        ASSERT_EQ(View().undoStack.GetCount(), 1);
        EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), fw::Str(kIdsUndoRotation));
        // Besides being checked, the Undo brings the box back to 0 degrees and empties the stack,
        // which the next case relies on.
        View().OnEditUndo();
        EXPECT_EQ(Fingerprint(), before);
    }
}

TEST_F(RotateViewTest, APressWithoutMoveRecordsNothing) {
    SelectOnly(Box());
    Doc().SetModifiedFlag(false);
    const std::vector<std::string> before = Fingerprint();
    const QPoint at = HandlePoint(*Box(), 4);
    Hover(at);
    Press(at);
    Release(at);
    EXPECT_EQ(View().undoStack.GetCount(), 0);
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(View().selection.GetFirst(), Box());
    // The document counts as modified even though no step was recorded and the label is unchanged.
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RotateViewTest, TheMouseOnTheCentreLeavesTheAngle) {
    prefs.rotationSnapDegrees = 0;
    SelectOnly(Box());
    // At the centre the offset is (0, 0), which has no direction to take an angle from.
    Drag(HandlePoint(*Box(), 4), Centre());
    EXPECT_FLOAT_EQ(Box()->GetRotation(), 0.0f);
    // The mouse moved, so the step is recorded, with the angle unchanged.
    EXPECT_EQ(View().undoStack.GetCount(), 1);
}

TEST_F(RotateViewTest, ALineTurnsAsOneSegmentAndABoxAsItsOutline) {
    SelectOnly(Line());
    QPoint at = HandlePoint(*Line(), 6);
    Hover(at);
    Press(at);
    MoveTo(at + QPoint(0, -20));
    ASSERT_NE(View().ActiveTracker(), nullptr);
    ASSERT_EQ(View().ActiveTracker()->overlay().Items().size(), 1u);
    const QPainterPath segment = View().ActiveTracker()->overlay().Items().front().path;
    // One segment is two path elements, a move to the first end and a line to the second.
    EXPECT_EQ(segment.elementCount(), 2);
    Release(at + QPoint(0, -20));

    View().selection.Select(nullptr);
    SelectOnly(Box());
    at = HandlePoint(*Box(), 4);
    Hover(at);
    Press(at);
    MoveTo(at + QPoint(0, -20));
    ASSERT_NE(View().ActiveTracker(), nullptr);
    EXPECT_GE(View().ActiveTracker()->overlay().Items().front().path.elementCount(), 4);
    EXPECT_FALSE(Box()->IsVisible());
    Release(at + QPoint(0, -20));
    EXPECT_TRUE(Box()->IsVisible());
}

TEST_F(RotateViewTest, OtherToolsDoNotRotate) {
    tool = ID_TOOL_POINTER;
    SelectOnly(Box());
    // Straight above the centre, a drag that gives 90 degrees with the rotation tool. Only the
    // angle is checked here, not the box's size.
    Drag(HandlePoint(*Box(), 4), Centre() + QPoint(0, -30));
    EXPECT_FLOAT_EQ(Box()->GetRotation(), 0.0f);
}

} // namespace
} // namespace dragtest
