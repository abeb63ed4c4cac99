#pragma once
// Numbered timers of a window. Setting a timer whose id runs restarts it; a late timer fires once, not
// once per missed period. Ticks run inside the dispatch guard, so an exception reaches the safety net.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

namespace fw {

class TimerHost {
public:
    explicit TimerHost(QObject* owner);
    virtual ~TimerHost();
    TimerHost(const TimerHost&) = delete;
    TimerHost& operator=(const TimerHost&) = delete;

    // False (and no timer) when ms is negative or too large for a timer (minutes × 60000 overflow).
    bool SetTimer(unsigned id, qint64 ms);
    void KillTimer(unsigned id);
    bool IsTimerActive(unsigned id) const;
    qint64 TimerInterval(unsigned id) const; // -1 when not running

    // Runs OnTimer as a tick of id would; for tests.
    void FireForTest(unsigned id);

protected:
    virtual void OnTimer(unsigned id) = 0;

private:
    QObject* owner_;
    std::map<unsigned, QPointer<QTimer>> timers_;
};

} // namespace fw
