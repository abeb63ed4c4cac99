#pragma once
// Waiting for what timers do by counting turns of the event loop's timers instead of wall-clock time, so that
// a slow or busy machine makes a test slower, never wrong.

namespace testsupport {

// How long a wait on a condition may run before the test gives up: only a safety net against a hang.
inline constexpr int kSafetyNetMs = 60000;

// Runs the event loop until a timer of `intervalMs` started now has fired `turns` times. Any timer of that
// interval or a shorter one that was already running has come due meanwhile, so one that has not fired was
// held back, not starved. False when the safety net ran out first.
bool RunTimerTurns(int intervalMs, int turns = 3);

} // namespace testsupport
