/*
 * Runs the installed handler, if there is one, then ends the process with exit status 3.
 */
#include "framework/core/abort.h"

#include <cstdlib>

namespace fw {

namespace {
AbortHandler& Handler()
{
    static AbortHandler handler;
    return handler;
}
} // namespace

void Abort()
{
    if (Handler()) Handler()();
    std::_Exit(3);
}

void SetAbortHandler(AbortHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace fw
