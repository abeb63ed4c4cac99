// Drags as trackers fed by events: clicks versus drags, Space as the button, the arrow keys' virtual
// cursor, timers, the session's hold on input, and the overlay's feedback.

#include "framework/core/exceptions.h"
#include "framework/ui/commands/command_target.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/docview/timer_host.h"
#include "framework/ui/tracking/drag_detector.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "framework/ui/tracking/overlay.h"
#include "framework/ui/tracking/tracker.h"
#include "framework/ui/tracking/tracking_session.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Records what the tracker asks of its host; the client area is 200 x 100 pixels.
class RecordingHost : public fw::TrackerHost {
public:
    void ReportTrackingPosition(fw::Point client) override { reported.push_back(client); }
    void HideRulerMarks() override { ++hides; }
    void ShowRulerMarks(fw::Point raw) override { marks.push_back(raw); }
    // The bounds are inclusive pixel positions, so the last valid point of the 200 x 100 area is
    // (199, 99).
    fw::Point ClampToClient(fw::Point p) const override { return {std::clamp(p.x, 0, 199), std::clamp(p.y, 0, 99)}; }
    fw::Size KeyboardStepPixels() const override { return step; }

    // The two axes differ so that a test notices when the horizontal step is used for a vertical
    // key.
    fw::Size step{7, 5};
    std::vector<fw::Point> reported;
    std::vector<fw::Point> marks;
    int hides = 0;
};

// A rubber band: one drag rectangle from the press to the cursor.
class RubberBand : public fw::Tracker {
public:
    int tracks = 0;
    std::vector<bool> changedAtTick;
    // Handle of the rectangle in the overlay; 0 means that none has been added yet.
    int frame = 0;

    void StartTicking(int ms = 1000) { StartTimer(1, ms); }

protected:
    bool Track(fw::Point p) override {
        ++tracks;
        // The corners are sorted because the cursor may be left of or above the press point: a
        // press at (50, 40) dragged to (30, 60) gives (30, 40, 50, 60).
        const fw::Rect r{std::min(pressPoint().x, p.x), std::min(pressPoint().y, p.y), std::max(pressPoint().x, p.x),
                         std::max(pressPoint().y, p.y)};
        // The first move adds the rectangle and later ones replace it under the same handle, so
        // the overlay doesn't collect a trail of old frames.
        if (frame == 0)
            frame = overlay().AddDragRect(r, 1);
        else
            overlay().ReplaceDragRect(frame, r);
        return true;
    }
    // Stores what changed() says at the moment of the tick, since the value may be different by
    // the time the test looks.
    void OnTimer(int) override { changedAtTick.push_back(changed()); }
};

// Keeps the result of a drag for later checks; end stays empty until the tracker reports its end.
// The callback holds a pointer to this object, so it must stay in place for as long as the tracker
// can still end.
struct Ended {
    std::optional<fw::TrackEnd> end;
    void Attach(fw::Tracker& t) {
        t.onEnd = [this](const fw::TrackEnd& e) { end = e; };
    }
};

TEST(Tracker, SpaceDownAndUpWithoutAMoveIsAClick) {
    RecordingHost host;
    RubberBand band;
    Ended ended;
    ended.Attach(band);
    // Without a widget the test plays the event source itself and calls the tracker's input
    // methods directly.
    band.Begin(nullptr, host, {50, 40}, 0);
    band.KeyDown(Qt::Key_Space, false);
    // The flags of the result come from this release and not from the 0 given to Begin.
    band.KeyUp(Qt::Key_Space, fw::MK_SHIFT);
    ASSERT_TRUE(ended.end);
    EXPECT_FALSE(ended.end->changed);
    EXPECT_EQ(ended.end->reason, fw::TrackEnd::SpaceUp);
    EXPECT_EQ(ended.end->pt, (fw::Point{50, 40}));
    EXPECT_EQ(ended.end->flags, unsigned(fw::MK_SHIFT));
    EXPECT_FALSE(band.IsTracking());
}

TEST(Tracker, AMoveThenTheButtonEndsADrag) {
    RecordingHost host;
    RubberBand band;
    Ended ended;
    ended.Attach(band);
    band.Begin(nullptr, host, {50, 40}, 0);
    band.MouseMove({60, 45});
    // The release is one pixel away from the last move, which shows that the end takes its point
    // from the release: (61, 46) and not (60, 45).
    band.ButtonUp({61, 46}, fw::MK_CONTROL);
    ASSERT_TRUE(ended.end);
    EXPECT_TRUE(ended.end->changed);
    EXPECT_EQ(ended.end->reason, fw::TrackEnd::ButtonUp);
    EXPECT_EQ(ended.end->pt, (fw::Point{61, 46}));
    EXPECT_EQ(ended.end->flags, unsigned(fw::MK_CONTROL));
    // Events after the end do nothing.
    band.MouseMove({90, 90});
    // The count of one covers two things: the late move was ignored, and the release at a new
    // point did not call Track either.
    EXPECT_EQ(band.tracks, 1);
}

TEST(Tracker, AutoRepeatedSpaceDoesNotEndTheDragThroughTheSession) {
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    RecordingHost host;
    RubberBand band;
    Ended ended;
    ended.Attach(band);
    band.Begin(&widget, host, {10, 10}, 0);
    // Holding Space repeats as release/press pairs marked as auto-repeat.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    // The last argument marks the event as an auto-repeat. Without that mark the release before it
    // would count as letting go of Space and end the drag.
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&widget, &repeatUp);
    QApplication::sendEvent(&widget, &repeatDown);
    EXPECT_FALSE(ended.end);
    EXPECT_TRUE(band.IsTracking());
    // This release is not a repeat, so it ends the drag, and its Ctrl modifier arrives as
    // MK_CONTROL.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::ControlModifier, " ");
    QApplication::sendEvent(&widget, &up);
    ASSERT_TRUE(ended.end);
    EXPECT_EQ(ended.end->reason, fw::TrackEnd::SpaceUp);
    EXPECT_EQ(ended.end->flags, unsigned(fw::MK_CONTROL));
}

TEST(Tracker, ArrowKeysMoveTheVirtualCursorInsideTheClientArea) {
    struct Case {
        fw::Point press;
        int key;
        int times;
        fw::Point expected;
    };
    // With steps of 7 and 5, two presses of Right go from 100 to 114 and three of Up from 50 to
    // 35. The last four cases run into an edge: from 196 the first Right would reach 203, is held
    // at 199, and the other four presses stay there.
    const Case cases[] = {
        {{100, 50}, Qt::Key_Left, 1, {93, 50}}, {{100, 50}, Qt::Key_Right, 2, {114, 50}},
        {{100, 50}, Qt::Key_Up, 3, {100, 35}},  {{100, 50}, Qt::Key_Down, 1, {100, 55}},
        {{3, 50}, Qt::Key_Left, 1, {0, 50}},    {{196, 50}, Qt::Key_Right, 5, {199, 50}},
        {{100, 2}, Qt::Key_Up, 1, {100, 0}},    {{100, 97}, Qt::Key_Down, 4, {100, 99}},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        RubberBand band;
        band.Begin(nullptr, host, c.press, 0);
        // The first press is a fresh one and the rest are auto-repeats. Unlike for Space, repeats
        // count here, so holding an arrow key keeps the cursor moving.
        for (int i = 0; i < c.times; ++i)
            band.KeyDown(c.key, i > 0);
        EXPECT_EQ(band.virtualCursor(), c.expected) << c.key;
        // The key counts as a move: the drag followed it and the status bar heard of it.
        EXPECT_EQ(band.lastPoint(), c.expected);
        ASSERT_FALSE(host.reported.empty());
        EXPECT_EQ(host.reported.back(), c.expected);
    }
}

TEST(Tracker, ANegativeKeyboardStepMovesTheOtherWay) {
    RecordingHost host;
    // The step is added with its sign, so Right leads from 100 to 99.
    host.step = {-1, -1};
    RubberBand band;
    band.Begin(nullptr, host, {100, 50}, 0);
    band.KeyDown(Qt::Key_Right, false);
    EXPECT_EQ(band.virtualCursor(), (fw::Point{99, 50}));
}

TEST(Tracker, AnUnchangedPointReportsThePositionButDoesNoWork) {
    RecordingHost host;
    RubberBand band;
    band.Begin(nullptr, host, {20, 20}, 0);
    // The press point counts as the last point from the start, so a first move to the same place
    // does not reach Track.
    band.MouseMove({20, 20});
    EXPECT_EQ(band.tracks, 0);
    band.MouseMove({30, 25});
    band.MouseMove({30, 25});
    EXPECT_EQ(band.tracks, 1);
    // Every move reports the position and hides, then shows, the ruler marks at the raw point.
    EXPECT_EQ(host.reported.size(), 3u);
    EXPECT_EQ(host.hides, 3);
    // The marks repeat (30, 25) because the display is refreshed even when Track is skipped.
    EXPECT_EQ(host.marks, (std::vector<fw::Point>{{20, 20}, {30, 25}, {30, 25}}));
}

TEST(Tracker, ATimerTickSeesWhetherTheDragHasMovedYet) {
    RecordingHost host;
    RubberBand band;
    band.Begin(nullptr, host, {20, 20}, 0);
    // No event loop runs in this test, so the real timer has no chance to fire and the ticks are
    // exactly the ones sent by hand.
    band.StartTicking();
    band.TimerTick(1);
    band.MouseMove({40, 30});
    band.TimerTick(1);
    EXPECT_EQ(band.changedAtTick, (std::vector<bool>{false, true}));
    band.ButtonUp({40, 30}, 0);
    band.TimerTick(1); // after the end: ignored
    EXPECT_EQ(band.changedAtTick.size(), 2u);
}

TEST(Tracker, TheOverlayHoldsOneFrameDuringTheDragAndNothingAfter) {
    RecordingHost host;
    RubberBand band;
    QRegion repainted;
    // The repaint regions are added up, so the checks below can ask for an area without depending
    // on how many calls reported it.
    band.overlay().onChanged = [&](const QRegion& r) { repainted += r; };
    band.Begin(nullptr, host, {10, 10}, 0);
    band.MouseMove({30, 40});
    band.MouseMove({50, 60});
    ASSERT_EQ(band.overlay().Items().size(), 1u);
    const fw::Overlay::Primitive& frame = band.overlay().Items().front();
    EXPECT_EQ(frame.kind, fw::Overlay::Kind::DragRect);
    // The rectangle spans from the press to the second move; the first move's corner (30, 40) has
    // been replaced.
    EXPECT_EQ(frame.rect, (fw::Rect{10, 10, 50, 60}));
    EXPECT_EQ(frame.thickness, 1);
    // The old and the new frame were repainted with the 10-pixel margin.
    EXPECT_TRUE(repainted.contains(QRect(0, 0, 40, 40)));
    // This patch lies outside the first frame's area, which ends at (40, 50) with its margin, so
    // only the new frame can have caused its repaint.
    EXPECT_TRUE(repainted.contains(QRect(45, 55, 14, 14)));
    // Starting again from an empty region makes sure that the next check sees only what the end of
    // the drag repaints.
    repainted = QRegion();
    band.ButtonUp({50, 60}, 0);
    EXPECT_TRUE(band.overlay().IsEmpty());
    // Removing the frame has to repaint all of it with the margin: (10, 10, 50, 60) grown by 10 is
    // (0, 0, 60, 70). Otherwise parts of it would stay on the screen.
    EXPECT_TRUE(repainted.contains(QRect(0, 0, 60, 70)));
}

TEST(Tracker, ASessionFeedsTheWidgetsMouseAndEndsOnTheLeftButton) {
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    RecordingHost host;
    RubberBand band;
    Ended ended;
    ended.Attach(band);
    band.Begin(&widget, host, {10, 10}, 0);
    EXPECT_TRUE(fw::TrackingSession::Active());
    EXPECT_EQ(fw::Tracker::Active(), &band);
    // Qt reports a move with no button of its own and lists the held ones separately; the held
    // left button is what becomes MK_LBUTTON beside MK_SHIFT.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), widget.mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&widget, &move);
    EXPECT_EQ(band.lastPoint(), (fw::Point{40, 30}));
    EXPECT_EQ(band.moveFlags(), unsigned(fw::MK_SHIFT | fw::MK_LBUTTON));
    // A right release does not end the drag; the left one does, with its modifiers.
    QMouseEvent right(QEvent::MouseButtonRelease, QPointF(40, 30), widget.mapToGlobal(QPointF(40, 30)), Qt::RightButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &right);
    EXPECT_FALSE(ended.end);
    // At the release of the left button Qt no longer lists it as held, so the expected flags are
    // MK_SHIFT alone.
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(41, 31), widget.mapToGlobal(QPointF(41, 31)), Qt::LeftButton,
                     Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(&widget, &left);
    ASSERT_TRUE(ended.end);
    EXPECT_EQ(ended.end->pt, (fw::Point{41, 31}));
    EXPECT_EQ(ended.end->flags, unsigned(fw::MK_SHIFT));
    EXPECT_FALSE(fw::TrackingSession::Active());
    // The session and the active tracker have to be gone together, or later input would still go
    // to a finished drag.
    EXPECT_EQ(fw::Tracker::Active(), nullptr);
}

class CommandRoot : public fw::CommandTarget {
public:
    int runs = 0;
    CommandRoot() {
        OnCommand(4711, [this] { ++runs; });
    }
};

TEST(Tracker, CommandsAreRefusedWhileADragRuns) {
    CommandRoot root;
    fw::CommandRouter& router = fw::CommandRouter::Instance();
    router.SetRoot(&root);
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    RecordingHost host;
    RubberBand band;
    band.Begin(&widget, host, {10, 10}, 0);
    // The command has a handler, so the refusal can only come from the running drag; the same call
    // succeeds after the release.
    EXPECT_FALSE(router.Execute(4711));
    EXPECT_EQ(root.runs, 0);
    band.ButtonUp({10, 10}, 0);
    EXPECT_TRUE(router.Execute(4711));
    EXPECT_EQ(root.runs, 1);
    // The router is shared and outlives this test, while root is a local object, so it is detached
    // before it goes out of scope.
    router.SetRoot(nullptr);
}

// A widget with a numbered timer like the view's auto-save.
class TimedWidget : public QWidget, public fw::TimerHost {
public:
    // QWidget stands first in the base list and is therefore constructed by the time TimerHost
    // receives the pointer.
    TimedWidget() : fw::TimerHost(this) {}
    int ticks = 0;

protected:
    void OnTimer(unsigned) override { ++ticks; }
};

TEST(Tracker, TheWidgetsTimersAreDroppedButTheTrackersRun) {
    TimedWidget widget;
    widget.resize(200, 100);
    widget.show();
    RecordingHost host;
    RubberBand band;
    band.Begin(&widget, host, {10, 10}, 0);
    widget.SetTimer(1001, 5);
    band.StartTicking(5);
    // The widget's timer is due before the tracker's at every turn: three ticks of the tracker's mean that the
    // widget's had as many chances, however slowly the loop runs. The minute is only a safety net.
    ASSERT_TRUE(QTest::qWaitFor([&] { return band.changedAtTick.size() >= 3; }, 60000));
    EXPECT_EQ(widget.ticks, 0);
    band.ButtonUp({10, 10}, 0);
    // The ticks were dropped during the drag but the timer was not stopped, so it delivers again
    // without a new SetTimer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.ticks > 0; }, 60000));
}

TEST(Tracker, LosingTheMouseEndsAtTheLastPointOrCancels) {
    // Differs from RubberBand only in the answer to CancelOnCaptureLoss, so the two halves of the
    // test show what that answer decides: keeping the drag as it stands or reporting it as
    // unchanged.
    class PageDrag : public RubberBand {
    protected:
        bool CancelOnCaptureLoss() const override { return true; }
    };
    RecordingHost host;
    RubberBand band;
    Ended bandEnd;
    bandEnd.Attach(band);
    band.Begin(nullptr, host, {10, 10}, 0);
    band.MouseMove({20, 20});
    // A loss of capture carries no position, so the drag ends at the last point it was moved to.
    band.CaptureLost();
    ASSERT_TRUE(bandEnd.end);
    EXPECT_TRUE(bandEnd.end->changed);
    EXPECT_EQ(bandEnd.end->pt, (fw::Point{20, 20}));

    PageDrag page;
    Ended pageEnd;
    pageEnd.Attach(page);
    page.Begin(nullptr, host, {10, 10}, 0);
    page.MouseMove({20, 20});
    page.CaptureLost();
    ASSERT_TRUE(pageEnd.end);
    EXPECT_FALSE(pageEnd.end->changed);
    EXPECT_EQ(pageEnd.end->reason, fw::TrackEnd::CaptureLost);
}

TEST(Tracker, TheEndCallbackMayDeleteTheTracker) {
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    RecordingHost host;
    auto* band = new RubberBand;
    bool ended = false;
    // The tracker owns this callback, so nothing captured is used after the delete. It also means
    // that the code which calls onEnd must not touch the tracker once the callback returns.
    band->onEnd = [&](const fw::TrackEnd&) {
        ended = true;
        delete band;
    };
    band->Begin(&widget, host, {10, 10}, 0);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(&widget, &up);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(fw::TrackingSession::Active());
}

TEST(DragDetector, StartsOnceThePointerLeavesTheBox) {
    fw::DragDetector detector(4);
    detector.Press({100, 100});
    // A distance of exactly 4 on both axes is still inside the box; 5 on one axis is enough to
    // leave it, as the next line shows.
    EXPECT_FALSE(detector.Move({104, 96}));
    EXPECT_TRUE(detector.Move({105, 100}));
    EXPECT_TRUE(detector.Move({100, 100})); // once started, stays started
    // A new press moves the box to the new point and clears the started state.
    detector.Press({0, 0});
    EXPECT_FALSE(detector.Dragging());
    EXPECT_TRUE(detector.Move({0, -5}));
}

TEST(Overlay, ComposesAFrameByInvertingThePixelsUnderIt) {
    fw::Overlay overlay;
    // The right and bottom edges are exclusive, so a frame one pixel thick covers columns 2 and 7
    // and rows 2 and 7.
    overlay.AddDragRect({2, 2, 8, 8}, 1, QBrush(Qt::white));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    overlay.ComposeInto(image);
    // XOR with 255 turns each channel v into 255 - v: 10, 20, 30 become 245, 235, 225.
    EXPECT_EQ(image.pixel(2, 2), qRgb(245, 235, 225)); // on the frame: XOR with white
    EXPECT_EQ(image.pixel(7, 5), qRgb(245, 235, 225));
    EXPECT_EQ(image.pixel(5, 5), qRgb(10, 20, 30)); // inside: untouched
    EXPECT_EQ(image.pixel(0, 0), qRgb(10, 20, 30));
    // Drawn twice, XOR gives the picture back: the old erase-by-redraw still holds.
    overlay.ComposeInto(image);
    EXPECT_EQ(image.pixel(2, 2), qRgb(10, 20, 30));
}

} // namespace

namespace {

// A drag that stops as soon as the pointer leaves x < 100, and deletes itself when it ends.
class LeavingDrag : public fw::Tracker {
protected:
    bool Track(fw::Point p) override {
        // ButtonUp runs the end callback, which may delete this object, so nothing after the call
        // may use a member. The constant return value is fine, and moveFlags() is read before the
        // call begins.
        if (p.x >= 100) ButtonUp(p, moveFlags());
        return true;
    }
};

TEST(Tracker, TrackMayEndTheDragAndTheEndMayDeleteTheTracker) {
    RecordingHost host;
    auto* drag = new LeavingDrag;
    std::optional<fw::TrackEnd> end;
    drag->onEnd = [&](const fw::TrackEnd& e) {
        end = e;
        delete drag;
    };
    drag->Begin(nullptr, host, {10, 10}, 0);
    drag->MouseMove({50, 10});
    EXPECT_FALSE(end);
    // One call goes from MouseMove through Track and ButtonUp to the callback that deletes the
    // tracker, so every level has to return without using it again. The flags of this move travel
    // the same way into the result.
    drag->MouseMove({120, 10}, fw::MK_CONTROL);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->pt, (fw::Point{120, 10}));
    EXPECT_EQ(end->flags, unsigned(fw::MK_CONTROL));
    EXPECT_TRUE(end->changed);
}

// The code after a drag runs inside the session's event filter, an entry point of Qt's event dispatch: what
// it throws goes to the program's error handler instead of unwinding through Qt, and the input is free again.
TEST(Tracker, AnErrorInTheEndCodeIsHandledAndTheInputComesBack) {
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    RecordingHost host;
    RubberBand band;
    band.onEnd = [](const fw::TrackEnd&) { throw fw::FileException(fw::FileException::generic); };
    int handled = 0;
    // The handler is global and the new one refers to a local counter, so the previous one is kept
    // and put back before the test ends.
    const fw::UnhandledExceptionHandler previous =
        fw::SetUnhandledExceptionHandler([&](std::exception_ptr) { ++handled; });
    band.Begin(&widget, host, {10, 10}, 0);
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(41, 31), widget.mapToGlobal(QPointF(41, 31)), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    // Tells an exception that came out of sendEvent from one that was caught inside the event
    // filter; only the second is wanted.
    bool escaped = false;
    try {
        QApplication::sendEvent(&widget, &left);
    } catch (...) {
        escaped = true;
    }
    fw::SetUnhandledExceptionHandler(previous);
    EXPECT_FALSE(escaped);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(band.IsTracking());
    EXPECT_FALSE(fw::TrackingSession::Active());
}

} // namespace
