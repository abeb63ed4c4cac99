#pragma once
// Raising and reporting the program's errors. Each error is shown at most once: reporting shows the
// message of an error that was not shown yet, and a fatal error ends the program right after it.

#include "app/TException.h"

#include <cstdint>

// Throws TException(code, fatal, shown); code 13 throws TBarCodeDataException instead.
[[noreturn]] void ThrowException(uint32_t code, bool fatal = false, bool shown = false);

// Shows the message of code with the stop icon unless shown is set (a code with no text shows an empty
// box); then ends the program when fatal is set. When the text cannot be loaded at all, the framework's
// own error is shown and the program ends.
void ReportException(const TException& error);

// Reports a new error (code, fatal) that was not shown yet.
void ReportError(uint32_t code, bool fatal = false);

// Discards an error on purpose, showing nothing: the handler shows a message of its own instead.
inline void DeleteException(const TException&) noexcept {}
