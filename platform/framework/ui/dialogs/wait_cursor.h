#pragma once
// Shows the wait cursor for its lifetime (nested ones stack). Restore() puts it back after something in
// between (a message box) changed the cursor.

#include <QCursor>
#include <QGuiApplication>

namespace fw {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void Restore() { QGuiApplication::changeOverrideCursor(Qt::WaitCursor); }
};

} // namespace fw
