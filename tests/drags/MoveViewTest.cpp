// The move drag on the view: outline mode with snapping to a guide and to the grid, live mode after the
// one-second timer, and moves on a zoomed and on a turned label.

#include "DragFixture.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRectangle.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoStrings.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace dragtest {
namespace {

class MoveViewTest : public DragTest {
protected:
    QPoint BoxCentre() const { return ClientOf({750, -600}); }

    // Undoes every step and checks that the label is as it was.
    void ExpectUndoRestores(const std::vector<std::string>& before) {
        while (View().undoStack.GetCount() > 0) {
            EXPECT_EQ(View().undoStack.GetTop()->GetDescription(), fw::Str(kIdsUndoMove));
            View().OnEditUndo();
        }
        EXPECT_EQ(Fingerprint(), before);
    }
};

TEST_F(MoveViewTest, TheBoxFollowsTheDragInOneStep) {
    const std::vector<std::string> before = Fingerprint();
    Drag(BoxCentre(), BoxCentre() + QPoint(20, 10));
    // 20 pixels right and 10 down: 300 twips right, 150 down.
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{600, -450, 1500, -1050}));
    EXPECT_EQ(View().selection.GetFirst(), Box());
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    ExpectUndoRestores(before);
}

TEST_F(MoveViewTest, ALeftEdgeNearAGuideSnapsOntoIt) {
    Doc().AddVerticalGuide(1.0f); // 1440 twips
    const std::vector<std::string> before = Fingerprint();
    // 70 pixels right would put the left edge at 1350, 90 twips short of the guide.
    Drag(BoxCentre(), BoxCentre() + QPoint(70, 0));
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{1440, -300, 2340, -900}));
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    ExpectUndoRestores(before);
}

TEST_F(MoveViewTest, TheBoxLandsOnTheGrid) {
    Doc().GetGrid().snap = true; // every 360 twips from the label's corner
    const std::vector<std::string> before = Fingerprint();
    Drag(BoxCentre(), BoxCentre() + QPoint(11, 7));
    const TwRect box = Box()->GetBoundingBox();
    EXPECT_TRUE(box.left % 360 == 0 || box.right % 360 == 0) << box.left << " " << box.right;
    EXPECT_TRUE(box.top % 360 == 0 || box.bottom % 360 == 0) << box.top << " " << box.bottom;
    EXPECT_EQ(box.Width(), 900);
    EXPECT_EQ(box.Height(), 600);
    // Moved right and down, by less than one grid step more than the mouse.
    EXPECT_GT(box.left, 300);
    EXPECT_LE(std::abs(box.left - (300 + 165)), 360);
    EXPECT_LT(box.top, -300);
    EXPECT_LE(std::abs(box.top - (-300 - 105)), 360);
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    ExpectUndoRestores(before);
}

TEST_F(MoveViewTest, PressAndReleaseWithoutMoveRecordsNothing) {
    const std::vector<std::string> before = Fingerprint();
    Hover(BoxCentre());
    Press(BoxCentre());
    Release(BoxCentre());
    EXPECT_EQ(View().undoStack.GetCount(), 0);
    EXPECT_EQ(Fingerprint(), before);
    EXPECT_EQ(View().selection.GetFirst(), Box());
}

TEST_F(MoveViewTest, HeldStillForASecondTheDragTurnsLive) {
    const std::vector<std::string> before = Fingerprint();
    const QPoint from = BoxCentre();
    Hover(from);
    Press(from);
    // The drag's own timer runs for one second without a move; its tick is sent as the event loop would.
    ASSERT_NE(View().ActiveTracker(), nullptr);
    const QList<QTimer*> timers = View().ActiveTracker()->findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    ASSERT_TRUE(timers.front()->isActive());
    EXPECT_EQ(timers.front()->interval(), 1000);
    ASSERT_TRUE(QMetaObject::invokeMethod(timers.front(), "timeout"));
    // Live: the outline is drawn once, plainly, instead of as a frame that follows the mouse.
    ASSERT_EQ(View().ActiveTracker()->overlay().Items().size(), 1u);
    EXPECT_EQ(View().ActiveTracker()->overlay().Items().front().rop, fw::Overlay::Copy);
    MoveTo(from + QPoint(10, 0));
    // Live: the box already moved, with a step of its own.
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{450, -300, 1350, -900}));
    EXPECT_EQ(View().undoStack.GetCount(), 1);
    MoveTo(from + QPoint(20, 10));
    MoveTo(from + QPoint(30, 10));
    Release(from + QPoint(30, 10));
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{750, -450, 1650, -1050}));
    // One "Move" step per handled move, and none added at the end.
    EXPECT_EQ(View().undoStack.GetCount(), 3);
    EXPECT_EQ(View().selection.GetFirst(), Box());
    ExpectUndoRestores(before);
}

TEST_F(MoveViewTest, ATickAfterTheFirstMoveKeepsTheOutline) {
    const std::vector<std::string> before = Fingerprint();
    const QPoint from = BoxCentre();
    Hover(from);
    Press(from);
    MoveTo(from + QPoint(10, 0));
    ASSERT_NE(View().ActiveTracker(), nullptr);
    View().ActiveTracker()->TimerTick(int(CQuorviID32View::kMoveTimerId));
    MoveTo(from + QPoint(20, 0));
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{300, -300, 1200, -900})); // not moved yet
    Release(from + QPoint(20, 0));
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{600, -300, 1500, -900}));
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    ExpectUndoRestores(before);
}

TEST_F(MoveViewTest, BeyondTheRightEdgeTheViewScrollsOneLinePerMove) {
    const QPoint from = BoxCentre();
    const int scrollBefore = View().GetScrollPosition().x();
    const int line = View().GetLineSize().width();
    ASSERT_GT(line, 0);
    const int beyond = View().width() + 20;
    Hover(from);
    Press(from);
    MoveTo({beyond, from.y()});
    EXPECT_EQ(View().GetScrollPosition().x(), scrollBefore + line);
    MoveTo({beyond + 1, from.y()});
    EXPECT_EQ(View().GetScrollPosition().x(), scrollBefore + 2 * line);
    Release({beyond + 1, from.y()});
    // The outline stayed under the mouse while the view moved: the box went as far as mouse and scroll.
    const int pixels = beyond + 1 - from.x() + 2 * line;
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{300 + 15 * pixels, -300, 1200 + 15 * pixels, -900}));
}

TEST_F(MoveViewTest, ReleasingSpaceEndsTheDragLikeTheButton) {
    const QPoint from = BoxCentre();
    Hover(from);
    Press(from);
    MoveTo(from + QPoint(10, 10));
    ASSERT_NE(View().ActiveTracker(), nullptr);
    QTest::keyPress(&View(), Qt::Key_Space);
    QTest::keyRelease(&View(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(View().ActiveTracker(), nullptr);
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{450, -450, 1350, -1050}));
    EXPECT_EQ(View().undoStack.GetCount(), 1);
    Release(from + QPoint(10, 10)); // the button's own release finds no drag
    EXPECT_EQ(View().undoStack.GetCount(), 1);
}

TEST_F(MoveViewTest, AZoomedMoveLandsWhereItWouldAtFullSize) {
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        SetZoom(zoom);
        const std::vector<std::string> before = Fingerprint();
        // 40 x 20 pixels at 100%: 600 twips right, 300 down.
        const QPoint offset(int(40 * zoom), int(20 * zoom));
        Drag(BoxCentre(), BoxCentre() + offset);
        EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{900, -600, 1800, -1200}));
        ExpectUndoRestores(before);
        View().selection.Select(nullptr);
    }
}

TEST_F(MoveViewTest, AMoveOnATurnedLabelFollowsTheMouse) {
    View().OnViewRotateLabelClockwise();
    Settle();
    // The quarter turn put the box at x 1980 to 2580, y -300 to -1200 of the turned label.
    ASSERT_EQ(Box()->GetBoundingBox(), (TwRect{1980, -300, 2580, -1200}));
    const std::vector<std::string> before = Fingerprint();
    const QPoint centre = ClientOf({2280, -750});
    Drag(centre, centre + QPoint(-20, 10));
    EXPECT_EQ(Box()->GetBoundingBox(), (TwRect{1680, -450, 2280, -1350}));
    ExpectUndoRestores(before);
}

} // namespace
} // namespace dragtest
