#include "framework/ui/tracking/tracking_session.h"

#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "framework/ui/tracking/tracker.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace fw {

namespace {
int g_sessions = 0;

Point ToPoint(QPointF p) {
    return {qRound(p.x()), qRound(p.y())};
}
} // namespace

TrackingSession::TrackingSession(QWidget& widget, Tracker& tracker)
    : widget_(&widget), tracker_(tracker), block_(std::make_unique<ScopedInputBlock>()) {
    ++g_sessions;
    qApp->installEventFilter(this);
    // A grab keeps the mouse where the platform supports it; the filter maps any stray event anyway.
    const QString platform = QGuiApplication::platformName();
    if (widget.isVisible() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        widget.grabMouse();
        widget.grabKeyboard();
        grabbedMouse_ = grabbedKeyboard_ = true;
    }
}

TrackingSession::~TrackingSession() {
    Stop();
}

void TrackingSession::Stop() {
    if (!block_) return;
    qApp->removeEventFilter(this);
    if (widget_) {
        if (grabbedMouse_) widget_->releaseMouse();
        if (grabbedKeyboard_) widget_->releaseKeyboard();
    }
    grabbedMouse_ = grabbedKeyboard_ = false;
    block_.reset();
    --g_sessions;
}

bool TrackingSession::Active() {
    return g_sessions > 0;
}

// Feeding the tracker may end the drag and delete the tracker with this session: every branch returns at
// once after the call. The filter is an entry point of Qt's event dispatch and the end of a drag runs the
// program's own code (object creation, dialogs): the calls go through GuardDispatch, so that nothing they
// throw unwinds through Qt.
bool TrackingSession::eventFilter(QObject* watched, QEvent* event) {
    if (!block_ || !widget_) return false;
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
        GuardDispatch([&tracker = tracker_] { tracker.CaptureLost(); });
        return false;
    case QEvent::Timer:
        // The widget's own numbered timers (auto-save and the like) lose their ticks during a drag.
        return qobject_cast<QTimer*>(watched) && watched->parent() == widget_;
    default:
        break;
    }
    // Everything else concerns widgets only: window-level events go on to become widget events.
    if (!watched->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = watched == widget_ ? mouse->position() : widget_->mapFromGlobal(mouse->globalPosition());
        const unsigned flags = MouseKeyFlagsFrom(mouse->modifiers(), mouse->buttons());
        GuardDispatch([&tracker = tracker_, at, flags] { tracker.MouseMove(ToPoint(at), flags); });
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPointF at = watched == widget_ ? mouse->position() : widget_->mapFromGlobal(mouse->globalPosition());
            const unsigned flags = MouseKeyFlagsFrom(mouse->modifiers(), mouse->buttons());
            GuardDispatch([&tracker = tracker_, at, flags] { tracker.ButtonUp(ToPoint(at), flags); });
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::ShortcutOverride:
        // Accepted: no accelerator fires, the key comes as a key press instead.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        GuardDispatch([&tracker = tracker_, key] { tracker.KeyDown(key->key(), key->isAutoRepeat()); });
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats as release/press pairs; only the real release counts.
        if (!key->isAutoRepeat())
            GuardDispatch(
                [&tracker = tracker_, key] { tracker.KeyUp(key->key(), MouseKeyFlagsFrom(key->modifiers())); });
        return true;
    }
    default:
        return false;
    }
}

} // namespace fw
