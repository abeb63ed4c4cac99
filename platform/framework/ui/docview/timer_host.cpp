/*
 * Runs a window's numbered timers, one QTimer per id, each timeout passing through GuardDispatch
 * to the subclass's OnTimer.
 */
#include "framework/ui/docview/timer_host.h"

#include "framework/ui/dialogs/dispatch_guard.h"

#include <limits>

namespace fw {

TimerHost::TimerHost(QObject* owner) : owner_(owner) {}

TimerHost::~TimerHost() {
    // The timers are the owner's children, so the owner may already have destroyed them; the
    // QPointer is then null and delete does nothing.
    for (auto& [id, timer] : timers_)
        delete timer.data();
}

bool TimerHost::SetTimer(unsigned id, qint64 ms) {
    // 35792 minutes give 2147520000 ms, above the int limit of 2147483647. The refusal comes
    // before the map is touched, so a running timer with this id goes on.
    if (ms < 0 || ms > std::numeric_limits<int>::max()) return false;
    QPointer<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(owner_);
        QObject::connect(timer, &QTimer::timeout, owner_, [this, id] { GuardDispatch([this, id] { OnTimer(id); }); });
    }
    timer->start(static_cast<int>(ms));
    return true;
}

void TimerHost::KillTimer(unsigned id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    if (it->second) it->second->stop();
}

bool TimerHost::IsTimerActive(unsigned id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second && it->second->isActive();
}

qint64 TimerHost::TimerInterval(unsigned id) const {
    return IsTimerActive(id) ? timers_.at(id)->interval() : -1;
}

void TimerHost::FireForTest(unsigned id) {
    GuardDispatch([this, id] { OnTimer(id); });
}

} // namespace fw
