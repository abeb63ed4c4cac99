#pragma once
// Ends the program at once: no shutdown code runs and no document is saved. Tests install a handler
// that throws instead, so that the abort can be observed.

#include <functional>

namespace fw {

[[noreturn]] void Abort();

// The handler must not return (throw or exit); a handler that returns is followed by std::abort().
using AbortHandler = std::function<void()>;
void SetAbortHandler(AbortHandler handler);

} // namespace fw
