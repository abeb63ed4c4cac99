#pragma once
// Whether an online address answers, for the help's online test: true only when an HTTP or HTTPS GET of
// it answers with status 200 within the timeout. Redirections and every other status count as unreachable.

#include <QString>

#include <future>

// Blocks the calling thread until the answer or the timeout: call it off the user-interface thread.
bool IsUrlReachable(const QString& url, int timeoutMs = 5000);
// Runs IsUrlReachable on a thread of its own, so that the window keeps painting while the server answers.
std::future<bool> IsUrlReachableAsync(const QString& url, int timeoutMs = 5000);
