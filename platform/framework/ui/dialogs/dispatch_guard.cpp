/*
 * Keeps exceptions thrown by handlers from travelling through Qt's event dispatch. GuardDispatch
 * gives each one to the innermost living DispatchCapture, which holds it for Rethrow, or else to
 * the installed handler. The capture pointer and the handler are global and unlocked, and captures
 * must be destroyed in reverse order of creation.
 */
#include "framework/ui/dialogs/dispatch_guard.h"

#include "framework/core/abort.h"
#include "framework/core/exceptions.h"

#include <cstdio>
#include <typeinfo>
#include <utility>

namespace fw {

namespace {

DispatchCapture* g_capture = nullptr;

void DefaultHandler(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const UserException&) {
    } catch (const Exception& e) {
        e.ReportError();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QuorviStudio: unhandled exception in event dispatch: %s\n", e.what());
        std::fflush(stderr);
        Abort();
    } catch (...) {
        std::fprintf(stderr, "QuorviStudio: unhandled exception of unknown type in event dispatch\n");
        std::fflush(stderr);
        Abort();
    }
}

// A function-local static is ready even when first used during static initialisation.
UnhandledExceptionHandler& Handler() {
    static UnhandledExceptionHandler handler = DefaultHandler;
    return handler;
}

} // namespace

void GuardDispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        if (g_capture) {
            // Later exceptions are dropped until Rethrow empties the slot.
            if (!g_capture->error_) g_capture->error_ = std::current_exception();
        } else {
            HandleUnhandledException(std::current_exception());
        }
    }
}

// An empty handler restores the default one.
UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    UnhandledExceptionHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : UnhandledExceptionHandler(DefaultHandler);
    return previous;
}

void HandleUnhandledException(std::exception_ptr error) {
    // A copy: the handler may replace itself while it runs.
    const UnhandledExceptionHandler handler = Handler();
    handler(error);
}

DispatchCapture::DispatchCapture() : outer_(g_capture) {
    g_capture = this;
}

DispatchCapture::~DispatchCapture() {
    g_capture = outer_;
}

// The slot is cleared before throwing, so the capture can be used again.
void DispatchCapture::Rethrow() {
    if (std::exception_ptr e = std::exchange(error_, nullptr)) std::rethrow_exception(e);
}

} // namespace fw
