// The helpers every drag shares: automatic scrolling at the edges, the cursor moved by the arrow keys, the
// tracking position in the status bar, zoomed and rotated labels, and the line tool with Shift.

#include "PointerFixture.h"

#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/status_bar.h"
#include "framework/ui/tracking/overlay.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CLine.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

namespace pointertest {
namespace {

class DragHelpers : public PointerTest {
protected:
    // The end of the line tool's rubber line as the overlay holds it.
    QPoint RubberLineEnd() const { return RubberLinePoint(false); }
    QPoint RubberLineStart() const { return RubberLinePoint(true); }
    QPoint RubberLinePoint(bool start) const {
        const fw::Tracker* tracker = View().ActiveTracker();
        if (!tracker || tracker->overlay().Items().empty()) return {-1, -1};
        const fw::Point p = start ? tracker->overlay().Items().front().from : tracker->overlay().Items().front().to;
        return {p.x, p.y};
    }
};

TEST_F(DragHelpers, ADragBeyondTheEdgeScrollsOneLinePerMoveAndTheAnchorFollows) {
    SetZoom(4.0f);
    CQuorviID32View& view = View();
    const QSize client = view.GetClientSize();
    const QPoint press(client.width() / 2, client.height() / 2);
    const int x0 = view.GetScrollPosition().x();
    Press(press);
    Move(press + QPoint(30, 0));
    EXPECT_EQ(view.GetScrollPosition().x(), x0);
    const int line = view.GetLineSize().width();
    ASSERT_GT(line, 0);
    Move(QPoint(client.width() + 5, press.y()));
    EXPECT_EQ(view.GetScrollPosition().x(), x0 + line);
    // Only a move scrolls: the same point again does nothing; another point beyond the edge scrolls again.
    Move(QPoint(client.width() + 5, press.y()));
    EXPECT_EQ(view.GetScrollPosition().x(), x0 + line);
    Move(QPoint(client.width() + 6, press.y()));
    EXPECT_EQ(view.GetScrollPosition().x(), x0 + 2 * line);
    // The frame keeps its anchor on the label: it moved left by what was scrolled, its far edge is clamped.
    const auto& frame = view.ActiveTracker()->overlay().Items().front().rect;
    EXPECT_EQ(frame.left, press.x() - 2 * line);
    EXPECT_EQ(frame.right, client.width() + 6); // scrolled, so not clamped
    // At the left end of the range the point is clamped instead.
    Release(QPoint(client.width() + 6, press.y()));
    view.ScrollToPosition(QPoint(0, 0));
    QPoint anchor(10, 10);
    QPoint current(-20, 10);
    EXPECT_EQ(view.AutoScrollDrag(anchor, current), QSize(0, 0));
    EXPECT_EQ(current, QPoint(0, 10));
    EXPECT_EQ(anchor, QPoint(10, 10));
}

TEST_F(DragHelpers, ArrowKeysMoveTheCursorByTheStepInsideTheClientArea) {
    CQuorviID32View& view = View();
    const QSize client = view.GetClientSize();
    // The default step of 5/100 inch is 72 twips, 4.8 pixels at 96 dpi: 5 pixels.
    ASSERT_EQ(prefs.keyboardStepX, 5);
    ASSERT_EQ(prefs.keyboardStepY, 5);
    constexpr int step = 5;
    struct Case {
        QPoint from;
        int key;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, Qt::Key_Left, {100 - step, 100}},
        {{100, 100}, Qt::Key_Right, {100 + step, 100}},
        {{100, 100}, Qt::Key_Up, {100, 100 - step}},
        {{100, 100}, Qt::Key_Down, {100, 100 + step}},
        {{1, 100}, Qt::Key_Left, {0, 100}},
        {{client.width() - 2, 100}, Qt::Key_Right, {client.width() - 1, 100}},
        {{100, 1}, Qt::Key_Up, {100, 0}},
        {{100, client.height() - 2}, Qt::Key_Down, {100, client.height() - 1}},
    };
    for (const Case& test : cases) {
        view.SetCursorPosition(test.from);
        Key(test.key, true);
        EXPECT_EQ(view.CursorPosition(), test.expected) << test.key;
    }
    // During a drag the key moves the drag too.
    view.SetCursorPosition({100, 100});
    Key(Qt::Key_Space, true);
    ASSERT_NE(view.ActiveTracker(), nullptr);
    Key(Qt::Key_Right, true);
    Key(Qt::Key_Right, true);
    EXPECT_EQ(view.ActiveTracker()->lastPoint(), (fw::Point{100 + 2 * step, 100}));
    Key(Qt::Key_Space, false);
    EXPECT_EQ(view.ActiveTracker(), nullptr);
}

TEST_F(DragHelpers, TheKeypadChangesTheStepAndKeepsItAtLeastOne) {
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Minus, true, Qt::KeypadModifier);
    EXPECT_EQ(prefs.keyboardStepX, 1);
    EXPECT_EQ(prefs.keyboardStepY, 1);
    // 1/100 inch is 14 twips, 0.93 pixels: one pixel to the right.
    View().SetCursorPosition({100, 100});
    Key(Qt::Key_Right, true);
    EXPECT_EQ(View().CursorPosition(), QPoint(101, 100));
    Key(Qt::Key_Plus, true, Qt::KeypadModifier);
    EXPECT_EQ(prefs.keyboardStepX, 3);
}

TEST_F(DragHelpers, TheStatusBarFollowsTheCursorDuringADrag) {
    fw::App app;
    auto* frame = new fw::MainFrame;
    app.SetMainWnd(frame);
    ASSERT_TRUE(frame->CreateStatusBar({0, 59145}));
    fw::StatusBar* bar = frame->GetStatusBar();
    const int pane = bar->CommandToIndex(59145);
    Doc().SetUnits(kUnitTwips); // twips show the exact numbers
    QString abbreviation;
    GetUnitsAbbreviation(kUnitTwips, abbreviation);
    for (const float zoom : {1.0f, 2.0f}) {
        SetZoom(zoom);
        Press(ClientOf({2000, -300}));
        for (const QPoint p : {QPoint(2200, -400), QPoint(2400, -600)}) {
            Move(ClientOf(p));
            // A pixel is 15 twips at 96 dpi and 7.5 at 200 %: the shown point lies within half a pixel.
            const QString text = bar->GetPaneText(pane);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("X: (-?[0-9.]+)(.*) Y: (-?[0-9.]+)")).match(text);
            ASSERT_TRUE(m.hasMatch()) << text.toStdString();
            EXPECT_NEAR(m.captured(1).toDouble(), p.x(), 8 / zoom) << text.toStdString();
            EXPECT_NEAR(m.captured(3).toDouble(), -p.y(), 8 / zoom) << text.toStdString();
            EXPECT_EQ(m.captured(2), abbreviation);
        }
        Release(ClientOf({2400, -600}));
    }
    app.SetMainWnd(nullptr);
    delete frame;
}

TEST_F(DragHelpers, ZoomedAndRotatedLabelsLandAtTheSameLabelCoordinates) {
    CQuorviID32View& view = View();
    struct Case {
        float zoom;
        int rotations; // clockwise quarter turns
    };
    const Case cases[] = {{1.0f, 0}, {2.0f, 0}, {0.5f, 0}, {3.0f, 0}, {1.0f, 1}, {2.0f, 1}, {1.5f, 2}};
    for (const Case& test : cases) {
        for (int i = 0; i < test.rotations; ++i)
            Doc().RotateLabel(true);
        view.OnUpdate(nullptr, 0, {});
        SetZoom(test.zoom);
        // A click on the ellipse's centre finds it.
        view.selection.Select(nullptr);
        Click(CentreOf(c));
        EXPECT_EQ(view.selection.GetObjects(), std::vector<CLabelObj*>{c}) << test.zoom << " " << test.rotations;
        // The tracking position of the ellipse's corner is its label coordinate, within half a pixel.
        const TwRect box = c->GetBoundingBox();
        const QPoint shown = view.ShowTrackingPosition(ClientOf({box.left, box.top}));
        const double pixel = 15.0 / test.zoom;
        EXPECT_NEAR(shown.x(), box.left, pixel) << test.zoom << " " << test.rotations;
        EXPECT_NEAR(shown.y(), box.top, pixel) << test.zoom << " " << test.rotations;
        // A rubber band drawn around the ellipse at this zoom selects exactly it.
        prefs.selectIntersecting = 0;
        view.selection.Select(nullptr);
        const QPoint from = ClientOf({std::min(box.left, box.right) - 60, std::max(box.top, box.bottom) + 60});
        const QPoint to = ClientOf({std::max(box.left, box.right) + 60, std::min(box.top, box.bottom) - 60});
        Press(from);
        Move(to);
        Release(to);
        EXPECT_EQ(view.selection.GetObjects(), std::vector<CLabelObj*>{c}) << test.zoom << " " << test.rotations;
        for (int i = 0; i < test.rotations; ++i)
            Doc().RotateLabel(false);
    }
}

TEST_F(DragHelpers, ShiftSnapsTheLineToolAtItsAngleBoundaries) {
    tool = ID_TOOL_LINE;
    SetZoom(2.0f);
    const QPoint start = ClientOf({1400, -700});
    struct Case {
        double degrees; // on the screen, y downward
        char expected;
    };
    const Case cases[] = {{20, 'h'}, {29, 'h'},  {31, 'd'},  {50, 'd'},   {74, 'd'},  {76, 'v'},
                          {80, 'v'}, {-50, 'd'}, {160, 'h'}, {-110, 'd'}, {-100, 'v'}};
    for (const Case& test : cases) {
        tool = ID_TOOL_LINE; // a finished line may put the pointer back
        Press(start);
        const double r = test.degrees * std::numbers::pi / 180.0;
        const QPoint end = start + QPoint(int(std::lround(std::cos(r) * 100)), int(std::lround(std::sin(r) * 100)));
        Move(end, Qt::ShiftModifier);
        ASSERT_NE(View().ActiveTracker(), nullptr);
        // Both ends are snapped to the grid's pixels of the zoom; the angle works on the snapped points.
        const QPoint from = RubberLineStart();
        EXPECT_LE((from - start).manhattanLength(), 2);
        const QPoint got = RubberLineEnd();
        const QPoint d = got - from;
        switch (test.expected) {
        case 'h':
            EXPECT_EQ(d.y(), 0) << test.degrees;
            EXPECT_NEAR(got.x(), end.x(), 1) << test.degrees;
            break;
        case 'v':
            EXPECT_EQ(d.x(), 0) << test.degrees;
            EXPECT_NEAR(got.y(), end.y(), 1) << test.degrees;
            break;
        default:
            EXPECT_NEAR(std::abs(d.x()), std::abs(d.y()), 1) << test.degrees;
            EXPECT_NEAR(std::hypot(d.x(), d.y()), 100.0, 1.5) << test.degrees;
        }
        // Without Shift the line follows the cursor.
        Move(end + QPoint(4, 4));
        EXPECT_LE((RubberLineEnd() - (end + QPoint(4, 4))).manhattanLength(), 2);
        // The drag is left through a capture loss, so the test does not depend on object creation.
        View().ActiveTracker()->CaptureLost();
    }
}

TEST_F(DragHelpers, ALineOfNoLengthDividesByNothing) {
    tool = ID_TOOL_LINE;
    const QPoint start = CentreOf(c);
    // A press and release without a move draws nothing and selects under the pointer instead.
    const size_t before = Doc().GetLabel().GetAllLabelObjs().size();
    Click(start);
    EXPECT_EQ(Doc().GetLabel().GetAllLabelObjs().size(), before);
    EXPECT_EQ(View().selection.GetObjects(), std::vector<CLabelObj*>{c});
    // Shift on the start point itself, then back to it after a move.
    tool = ID_TOOL_LINE;
    Press(start);
    Move(start, Qt::ShiftModifier);
    Move(start + QPoint(40, 0), Qt::ShiftModifier);
    Move(start, Qt::ShiftModifier);
    ASSERT_NE(View().ActiveTracker(), nullptr);
    EXPECT_EQ(RubberLineEnd(), start);
    View().ActiveTracker()->CaptureLost();
    EXPECT_EQ(View().ActiveTracker(), nullptr);
}

TEST_F(DragHelpers, ZoomingToARectangle) {
    CQuorviID32View& view = View();
    const QSize client = view.GetClientSize();
    view.ZoomToRect(QRect(QPoint(0, 0), QSize(client.width() / 4, client.height() / 4)));
    EXPECT_NEAR(view.zoom, 4.0f, 0.05f);
    view.ZoomToRect(QRect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(view.zoom, 15.0f);
}

TEST_F(DragHelpers, NormalizedRectanglesAreOrderedLimitedAndSquared) {
    CQuorviID32View& view = View();
    SetZoom(1.0f);
    struct Case {
        QPoint anchor;
        QPoint current;
        bool square;
        fw::Rect expected;
    };
    const Case cases[] = {
        {{50, 60}, {10, 20}, false, {10, 20, 50, 60}},
        {{10, 10}, {30, 70}, true, {10, 10, 70, 70}}, // taller: the width grows toward the drag (right)
        {{80, 10}, {60, 70}, true, {20, 10, 80, 70}}, // ... or to the left
        {{10, 10}, {70, 30}, true, {10, 10, 70, 70}}, // wider: the height grows downward
        {{10, 80}, {70, 60}, true, {10, 20, 70, 80}}, // ... or upward
    };
    for (const Case& test : cases) {
        fw::Rect out;
        view.NormalizeDragRect(out, test.anchor, test.current, false, test.square);
        EXPECT_EQ(out, test.expected);
    }
    // Creation limits the width to three times the larger page side: 3 x 2 inches, 576 pixels at 96 dpi.
    constexpr int limit = 576;
    fw::Rect out;
    view.NormalizeDragRect(out, {0, 0}, {limit + 500, 40}, true, false);
    EXPECT_EQ(out, (fw::Rect{0, 0, limit, 40}));
    view.NormalizeDragRect(out, {limit + 500, 0}, {0, 40}, true, false);
    EXPECT_EQ(out, (fw::Rect{500, 0, limit + 500, 40}));
}

} // namespace
} // namespace pointertest

namespace pointertest {
namespace {

class LineTool : public PointerTest {};

TEST_F(LineTool, ALineDrawnAtAnyZoomEndsAtTheSameLabelPoints) {
    const QPoint from(600, -1200);
    const QPoint to(2100, -1200);
    for (const float zoom : {1.0f, 2.0f, 0.5f}) {
        SetZoom(zoom);
        tool = ID_TOOL_LINE;
        const size_t before = Doc().GetLabel().GetAllLabelObjs().size();
        Press(ClientOf(from));
        Move(ClientOf((from + to) / 2));
        Move(ClientOf(to));
        Release(ClientOf(to));
        const std::vector<CLabelObj*> all = Doc().GetLabel().GetAllLabelObjs();
        ASSERT_EQ(all.size(), before + 1) << zoom;
        auto* line = dynamic_cast<CLine*>(all.back());
        ASSERT_NE(line, nullptr);
        QPoint ends[2];
        line->GetEndPoints(ends[0], ends[1]);
        const CLabelLayout& layout = Doc().GetLabel().GetLayout();
        const QPoint raw = layout.GetRawPosition();
        for (QPoint& p : ends) {
            layout.GetObjScrCoord(line->GetLabel(), p);
            p -= raw;
        }
        // Within one screen pixel of the zoom (15 twips at 96 dpi and 100 %).
        const double pixel = 15.0 / zoom;
        const QPoint first = ends[0].x() < ends[1].x() ? ends[0] : ends[1];
        const QPoint second = ends[0].x() < ends[1].x() ? ends[1] : ends[0];
        EXPECT_NEAR(first.x(), from.x(), pixel) << zoom;
        EXPECT_NEAR(first.y(), from.y(), pixel) << zoom;
        EXPECT_NEAR(second.x(), to.x(), pixel) << zoom;
        EXPECT_NEAR(second.y(), to.y(), pixel) << zoom;
    }
}

} // namespace
} // namespace pointertest

namespace pointertest {
namespace {

class LineToolScroll : public PointerTest {};

TEST_F(LineToolScroll, BeyondTheEdgeTheViewScrollsAndTheStartStaysOnTheLabel) {
    SetZoom(4.0f);
    tool = ID_TOOL_LINE;
    CQuorviID32View& view = View();
    const QSize client = view.GetClientSize();
    const QPoint press(client.width() / 2, client.height() / 2);
    Press(press);
    Move(press + QPoint(20, 0));
    const fw::Point startBefore = view.ActiveTracker()->overlay().Items().front().from;
    const int x0 = view.GetScrollPosition().x();
    Move(QPoint(client.width() + 4, press.y()));
    const int scrolled = view.GetScrollPosition().x() - x0;
    EXPECT_GT(scrolled, 0);
    const fw::Overlay::Primitive& line = view.ActiveTracker()->overlay().Items().front();
    EXPECT_EQ(line.from.x, startBefore.x - scrolled);
    // With Shift the line keeps its angle and does not scroll.
    const int x1 = view.GetScrollPosition().x();
    Move(QPoint(client.width() + 9, press.y()), Qt::ShiftModifier);
    EXPECT_EQ(view.GetScrollPosition().x(), x1);
    view.ActiveTracker()->CaptureLost();
}

} // namespace
} // namespace pointertest
