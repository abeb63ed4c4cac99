#include "framework/ui/tracking/tracker.h"

#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "framework/ui/tracking/tracking_session.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace fw {

namespace {
Tracker* g_active = nullptr;
} // namespace

Tracker::Tracker() = default;

Tracker::~Tracker() {
    *alive_ = false;
    // A tracker may die inside its session's event filter (onEnd deleting it): the filter touches nothing of
    // itself after feeding the tracker, so the session can go with it.
    session_.reset();
    if (g_active == this) g_active = nullptr;
}

Tracker* Tracker::Active() {
    return g_active;
}

void Tracker::Begin(QWidget* widget, TrackerHost& host, Point press, unsigned flags) {
    widget_ = widget;
    host_ = &host;
    press_ = press;
    last_ = press;
    cursor_ = press;
    startFlags_ = flags;
    moveFlags_ = flags;
    changed_ = false;
    tracking_ = true;
    g_active = this;
    if (widget) session_ = std::make_unique<TrackingSession>(*widget, *this);
}

void Tracker::MouseMove(Point point) {
    MouseMove(point, HeldKeyFlags());
}

void Tracker::MouseMove(Point point, unsigned flags) {
    if (!tracking_) return;
    cursor_ = point;
    moveFlags_ = flags;
    host_->ReportTrackingPosition(point);
    host_->HideRulerMarks();
    if (!(point == last_)) {
        const std::shared_ptr<bool> alive = alive_;
        const bool changed = Track(point);
        if (!*alive) return;
        if (changed) changed_ = true;
        last_ = point;
    }
    if (tracking_) host_->ShowRulerMarks(point);
}

void Tracker::ButtonUp(Point point, unsigned flags) {
    End(TrackEnd::ButtonUp, point, flags);
}

void Tracker::KeyDown(int key, bool autoRepeat) {
    (void)autoRepeat; // arrows move on every repeat; Space only ends a drag on its release
    if (!tracking_) return;
    const Size step = host_->KeyboardStepPixels();
    Point next = cursor_;
    switch (key) {
    case Qt::Key_Left:
        next.x -= step.cx;
        break;
    case Qt::Key_Right:
        next.x += step.cx;
        break;
    case Qt::Key_Up:
        next.y -= step.cy;
        break;
    case Qt::Key_Down:
        next.y += step.cy;
        break;
    default:
        return;
    }
    next = host_->ClampToClient(next);
    // Only X11 lets a program move the pointer; elsewhere the virtual cursor stands in for it. A real move
    // to the same point that may follow is ignored as unchanged.
    if (widget_ && QGuiApplication::platformName() == QLatin1String("xcb"))
        QCursor::setPos(widget_->mapToGlobal(QPoint(next.x, next.y)));
    MouseMove(next);
}

void Tracker::KeyUp(int key, unsigned flags) {
    if (key == Qt::Key_Space) End(TrackEnd::SpaceUp, cursor_, flags);
}

void Tracker::TimerTick(int id) {
    if (tracking_) OnTimer(id);
}

void Tracker::CaptureLost() {
    if (!tracking_) return;
    if (CancelOnCaptureLoss()) changed_ = false;
    End(TrackEnd::CaptureLost, last_, 0);
}

void Tracker::Finish(const TrackEnd&) {
    overlay_.Clear();
}

void Tracker::StartTimer(int id, int ms) {
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { GuardDispatch([this, id] { TimerTick(id); }); });
    }
    timer->start(ms);
}

void Tracker::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
}

void Tracker::KillAllTimers() {
    for (auto& [id, timer] : timers_)
        timer->stop();
}

void Tracker::End(TrackEnd::Reason reason, Point point, unsigned flags) {
    if (!tracking_) return;
    tracking_ = false;
    KillAllTimers();
    const TrackEnd end{point, flags, reason, changed_};
    Finish(end);
    // The input goes back now; the session object lives on with the tracker, since its event filter may be
    // the caller.
    if (session_) session_->Stop();
    if (g_active == this) g_active = nullptr;
    // onEnd may delete this tracker: nothing of it is touched afterwards.
    const std::function<void(const TrackEnd&)> callback = onEnd;
    if (callback) callback(end);
}

} // namespace fw
