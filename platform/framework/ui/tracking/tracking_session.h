#pragma once
// The input side of a running drag: while it lives, the mouse and keyboard belong to the tracker. An
// application event filter feeds the tracker the widget's mouse moves and releases and every key, accepts
// shortcut overrides so that no accelerator fires, swallows other input (clicks elsewhere, wheel, context
// menus), blocks command execution, and drops the timer ticks of the widget's own timers (the tracker's
// timers are its own and keep running). Paint and expose events pass. Deactivating the application is a
// capture loss.

#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace fw {

class ScopedInputBlock;
class Tracker;

class TrackingSession : public QObject {
    Q_OBJECT
public:
    TrackingSession(QWidget& widget, Tracker& tracker);
    ~TrackingSession() override;

    // Gives the input back (filter removed, grabs released, commands unblocked); the destructor does it too.
    void Stop();

    // True while any drag runs.
    static bool Active();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget_;
    Tracker& tracker_;
    std::unique_ptr<ScopedInputBlock> block_;
    bool grabbedMouse_ = false;
    bool grabbedKeyboard_ = false;
};

} // namespace fw
