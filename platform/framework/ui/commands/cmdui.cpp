/*
 * Records what update handlers ask for without touching any widget. A Probe carries neither action
 * nor control and drops check, radio and text requests, which leaves a handler no element to reach
 * through it.
 */
#include "framework/ui/commands/cmdui.h"

#include <algorithm>

namespace fw {

CmdUI::CmdUI(int id, Kind kind, QAction* action, QWidget* control)
    : id(id), kind(kind), action_(kind == Kind::Probe ? nullptr : action),
      control_(kind == Kind::Probe ? nullptr : control) {}

CmdUI CmdUI::HandlerQuery(int id) {
    CmdUI ui(id, Kind::Probe);
    ui.handlerQuery_ = true;
    return ui;
}

// Even Enable(true) marks the state as decided, so CommandRouter::Update then skips its search for
// a command handler.
void CmdUI::Enable(bool on) {
    enabled_ = on;
    enableChanged_ = true;
}

void CmdUI::SetCheck(int state) {
    if (kind == Kind::Probe) return;
    check_ = std::clamp(state, 0, 2);
    radio_ = false;
}

void CmdUI::SetRadio(bool on) {
    if (kind == Kind::Probe) return;
    check_ = on ? 1 : 0;
    radio_ = true;
}

void CmdUI::SetText(const QString& text) {
    if (kind == Kind::Menu || kind == Kind::Pane) text_ = text;
}

void CmdUI::ContinueRouting() {
    continueRouting_ = true;
}

bool CmdUI::TakeContinueRouting() {
    const bool was = continueRouting_;
    continueRouting_ = false;
    return was;
}

} // namespace fw
