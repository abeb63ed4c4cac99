/*
 * Counts the timeouts of a timer of its own while qWaitFor keeps the event loop running.
 */
#include "TimerTurns.h"

#include <QTest>
#include <QTimer>

namespace testsupport {

bool RunTimerTurns(int intervalMs, int turns) {
    int fired = 0;
    QTimer probe;
    // A coarse timer may fire up to 5 percent early, which would shorten the wait.
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&fired] { ++fired; });
    probe.start(intervalMs);
    return QTest::qWaitFor([&] { return fired >= turns; }, kSafetyNetMs);
}

} // namespace testsupport
