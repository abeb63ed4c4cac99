// Snapping during drags: a client point, a dragged rectangle by its edges, and a moved box in page twips, to
// the guides (within the preference's distance) and to the grid; and the view's own timers during a drag.

#include "PointerFixture.h"
#include "tests/support/TimerTurns.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/CQuorviID32View.h"
#include "view/guides/TGrid.h"
#include "view/guides/TGuide.h"

#include <QTest>

namespace pointertest {
namespace {

class Snapping : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        prefs.guideSnapDistance = 180; // an eighth of an inch: 12 pixels at 96 dpi
        Doc().SetSnapToGuides(true);
        vertical = Doc().AddVerticalGuide(1.0f);     // x = 1440 twips
        horizontal = Doc().AddHorizontalGuide(0.5f); // y = 720 twips below the top
    }
    // The client x of the vertical guide and y of the horizontal one.
    int GuideX() const { return ClientOf({1440, 0}).x(); }
    int GuideY() const { return ClientOf({0, horizontal->position}).y(); }

    TGuide* vertical = nullptr;
    TGuide* horizontal = nullptr;
};

TEST_F(Snapping, AClientPointSnapsToAGuideNearItAtEveryZoom) {
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        SetZoom(zoom);
        const int gx = GuideX();
        const int gy = GuideY();
        struct Case {
            QPoint in;
            QPoint out;
        };
        // Distances are in unzoomed pixels: 12 pixels of snap reach, whatever the zoom shows.
        const int reach = int(12 * zoom);
        const Case cases[] = {
            {{gx - 3, gy + 40}, {gx, gy + 40}},
            {{gx + reach - 1, gy + 40}, {gx, gy + 40}},
            {{gx + reach + 8, gy + 40}, {gx + reach + 8, gy + 40}}, // too far: unchanged
            {{gx + 60, gy - 2}, {gx + 60, gy}},
            {{gx + 2, gy + 2}, {gx, gy}},
        };
        for (const Case& test : cases) {
            QPoint p = test.in;
            View().SnapClientPoint(p);
            EXPECT_NEAR(p.x(), test.out.x(), zoom > 1 ? 1 : 0) << zoom << ": " << test.in.x() << "," << test.in.y();
            EXPECT_NEAR(p.y(), test.out.y(), zoom > 1 ? 1 : 0) << zoom << ": " << test.in.x() << "," << test.in.y();
        }
    }
}

TEST_F(Snapping, ADraggedRectangleSnapsByTheNearerEdge) {
    CQuorviID32View& view = View();
    const QPoint scroll = view.GetScrollPosition();
    const int gx = GuideX() + scroll.x();
    const int gy = GuideY() + scroll.y();
    struct Case {
        fw::Rect probe; // scrolled pixels
        QPoint offset;
    };
    const Case cases[] = {
        {{gx - 4, gy + 50, gx + 100, gy + 90}, {4, 0}},  // left edge near the vertical guide
        {{gx - 100, gy + 50, gx + 3, gy + 90}, {-3, 0}}, // right edge near it
        {{gx + 50, gy - 5, gx + 90, gy + 60}, {0, 5}},   // top edge near the horizontal guide
        {{gx + 50, gy - 60, gx + 90, gy + 2}, {0, -2}},  // bottom edge near it
        {{gx + 50, gy + 50, gx + 90, gy + 90}, {0, 0}},  // nothing near
    };
    for (const Case& test : cases) {
        fw::Rect out{0, 0, 10, 10};
        view.SnapDragRect(out, test.probe);
        EXPECT_EQ(QPoint(out.left, out.top), test.offset) << test.probe.left << "," << test.probe.top;
    }
    // Two guides in reach of both edges: the smaller correction wins, a tie goes to the right edge.
    Doc().AddVerticalGuide(2.0f); // x = 2880 twips
    const int gx2 = ClientOf({2880, 0}).x() + scroll.x();
    fw::Rect out{0, 0, 10, 10};
    view.SnapDragRect(out, {gx - 5, gy + 50, gx2 + 2, gy + 90});
    EXPECT_EQ(out.left, -2);
    out = {0, 0, 10, 10};
    view.SnapDragRect(out, {gx - 3, gy + 50, gx2 - 3, gy + 90});
    EXPECT_EQ(out.left, 3);
    out = {0, 0, 10, 10};
    view.SnapDragRect(out, {gx + 3, gy + 50, gx2 - 3, gy + 90});
    EXPECT_EQ(out.left, 3); // tie: the right edge's correction
}

TEST_F(Snapping, AMovedBoxSnapsInPageTwips) {
    const QPoint origin = Doc().GetLabel().GetLayout().GetRawPosition();
    const int gx = origin.x() + 1440;
    const int gy = origin.y() + horizontal->position;
    struct Case {
        fw::Rect box; // y up: top > bottom
        QPoint offset;
    };
    const Case cases[] = {
        {{gx - 100, gy - 300, gx + 500, gy - 900}, {100, 0}},  // left edge 100 twips short of the guide
        {{gx - 600, gy - 300, gx + 60, gy - 900}, {-60, 0}},   // right edge past it
        {{gx + 300, gy + 50, gx + 600, gy - 500}, {0, -50}},   // top edge above the horizontal guide
        {{gx + 300, gy + 600, gx + 600, gy + 150}, {0, -150}}, // bottom edge
        {{gx + 300, gy - 300, gx + 600, gy - 900}, {0, 0}},
    };
    for (const Case& test : cases) {
        fw::Rect box = test.box;
        View().SnapRectOffset(box);
        EXPECT_EQ(QPoint(box.left - test.box.left, box.top - test.box.top), test.offset) << test.box.left;
    }
}

TEST_F(Snapping, TheGridSnapsEveryAxisWhenItIsOn) {
    Doc().SetSnapToGuides(false);
    Doc().GetGrid().snap = true;
    const QSize spacing = Doc().GetGrid().GetSpacing();
    const int step = TwipsToPixelsX(spacing.width());
    ASSERT_GT(step, 1);
    QPoint p = ClientOf({spacing.width() * 3, -spacing.height() * 2}) + QPoint(step / 3, -step / 3);
    View().SnapClientPoint(p);
    const QPoint grid = ClientOf({spacing.width() * 3, -spacing.height() * 2});
    EXPECT_NEAR(p.x(), grid.x(), 1);
    EXPECT_NEAR(p.y(), grid.y(), 1);
}

TEST_F(Snapping, TheViewsTimersAreDroppedDuringADrag) {
    int saves = 0;
    CQuorviID32View::SetAutoSaveAction([&](CQuorviID32Doc&) { ++saves; });
    CQuorviID32View::SetAutoSaveMinuteMs(2);
    prefs.autoSaveMinutes = 1;
    View().RestartAutoSaveTimer();
    Press(ClientOf({2600, -1300}));
    ASSERT_NE(View().ActiveTracker(), nullptr);
    ASSERT_TRUE(testsupport::RunTimerTurns(2));
    EXPECT_EQ(saves, 0);
    Release(ClientOf({2600, -1300}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return saves > 0; }, testsupport::kSafetyNetMs));
    CQuorviID32View::SetAutoSaveAction({});
    CQuorviID32View::SetAutoSaveMinuteMs(60000);
    View().KillTimer(CQuorviID32View::kAutoSaveTimerId);
}

} // namespace
} // namespace pointertest
