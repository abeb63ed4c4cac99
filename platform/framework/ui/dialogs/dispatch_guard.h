#pragma once
// No exception crosses Qt's event dispatch: every handler the framework calls from a Qt signal or event
// (button clicks, notifications, Escape, the close box) runs inside GuardDispatch. The exception goes to the
// installed handler; the application installs its safety net there.

#include <exception>
#include <functional>

namespace fw {

void GuardDispatch(const std::function<void()>& handler);

// The default handler ignores UserException (already reported), reports any other fw::Exception with its
// message box, and for anything else (a program fault, an unanswered modal step in strict test mode)
// writes the error to standard error and calls fw::Abort(). Returns the handler it replaces.
using UnhandledExceptionHandler = std::function<void(std::exception_ptr)>;
UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void HandleUnhandledException(std::exception_ptr error);

// While a DispatchCapture lives, GuardDispatch keeps the first exception instead of handing it on, and
// Rethrow() throws it: the test driver clicks real buttons and still sees what their handlers threw.
class DispatchCapture {
public:
    DispatchCapture();
    ~DispatchCapture();
    DispatchCapture(const DispatchCapture&) = delete;
    DispatchCapture& operator=(const DispatchCapture&) = delete;
    void Rethrow();

private:
    friend void GuardDispatch(const std::function<void()>&);
    std::exception_ptr error_;
    DispatchCapture* outer_;
};

} // namespace fw
