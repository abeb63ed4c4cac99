#pragma once
// A mouse drag as an object fed by events instead of a modal loop: the widget (through the tracking
// session, or a test directly) hands it every move, key and release; the tracker snaps, scrolls and draws
// its feedback in its overlay, and at the end calls onEnd with what happened. The code that ran "after the
// loop" in a modal design goes into onEnd.
//
// Behaviour every drag shares: each move reports the tracking position and hides the ruler marks, does the
// drag's own work only when the point changed, and shows the marks at the raw point; an arrow key moves a
// virtual cursor by the keyboard step (clamped to the client area) and counts as a move; releasing Space
// ends the drag like the button, with Shift and Control as the keyboard holds them.

#include "framework/core/gdi.h"
#include "framework/ui/tracking/overlay.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QTimer;
class QWidget;

namespace fw {

class TrackingSession;

struct TrackEnd {
    enum Reason { ButtonUp, SpaceUp, CaptureLost };
    Point pt;           // client point of the end (the release point, or the cursor for Space)
    unsigned flags = 0; // MK_SHIFT / MK_CONTROL of the end
    Reason reason = ButtonUp;
    bool changed = false; // false: the press was a plain click
};

// The widget side of a drag (implemented by the label view).
class TrackerHost {
public:
    virtual ~TrackerHost() = default;
    // The tracking position to the status bar (client pixels in).
    virtual void ReportTrackingPosition(Point client) = 0;
    virtual void HideRulerMarks() = 0;
    virtual void ShowRulerMarks(Point raw) = 0;
    virtual Point ClampToClient(Point client) const = 0;
    // How far one arrow key moves the cursor, in pixels (either may be negative).
    virtual Size KeyboardStepPixels() const = 0;
};

class Tracker : public QObject {
    Q_OBJECT
public:
    Tracker();
    ~Tracker() override;

    // Starts tracking: the press point is the first cursor position. With a widget, a tracking session
    // takes the mouse and keyboard until the end; without one (null), events are fed by the caller only.
    void Begin(QWidget* widget, TrackerHost& host, Point press, unsigned flags);
    bool IsTracking() const { return tracking_; }

    // Events, from the session's filter or from a test.
    // flags: MK_SHIFT / MK_CONTROL of the move (without them: as the keyboard holds them now).
    void MouseMove(Point point);
    void MouseMove(Point point, unsigned flags);
    void ButtonUp(Point point, unsigned flags);
    void KeyDown(int key, bool autoRepeat);
    void KeyUp(int key, unsigned flags);
    void TimerTick(int id);
    void CaptureLost();

    // The code after the drag. It may delete the tracker.
    std::function<void(const TrackEnd&)> onEnd;

    Overlay& overlay() { return overlay_; }
    const Overlay& overlay() const { return overlay_; }
    Point pressPoint() const { return press_; }
    unsigned startFlags() const { return startFlags_; }
    // The key flags of the move being tracked (Shift squares a frame, snaps a line's angle).
    unsigned moveFlags() const { return moveFlags_; }
    Point lastPoint() const { return last_; }
    Point virtualCursor() const { return cursor_; }
    bool changed() const { return changed_; }
    QWidget* widget() const { return widget_; }

    // The tracker whose drag runs now, or null.
    static Tracker* Active();

protected:
    // The drag's own work for a new point; returns whether something changed (the press is no click). It may
    // end the drag itself (ButtonUp), for drags that stop when the pointer leaves the window.
    virtual bool Track(Point point) = 0;
    virtual void OnTimer(int id) { (void)id; }
    // Erases the feedback; the default clears the overlay.
    virtual void Finish(const TrackEnd& end);
    // True: losing the mouse cancels the drag (changed = false); otherwise it ends at the last point.
    virtual bool CancelOnCaptureLoss() const { return false; }
    void StartTimer(int id, int ms);
    void KillTimer(int id);
    TrackerHost* host() const { return host_; }

private:
    void End(TrackEnd::Reason reason, Point point, unsigned flags);
    void KillAllTimers();

    QPointer<QWidget> widget_;
    TrackerHost* host_ = nullptr;
    Overlay overlay_;
    std::unique_ptr<TrackingSession> session_;
    std::map<int, QTimer*> timers_;
    Point press_;
    Point last_;
    Point cursor_;
    unsigned startFlags_ = 0;
    unsigned moveFlags_ = 0;
    bool tracking_ = false;
    bool changed_ = false;
    // Cleared when the tracker dies, so a move whose Track ended the drag (and lost the tracker) stops there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace fw
