#pragma once
// Context menus. Items without a caption take the caption their command has in the menus; every item
// shows the state its update handler gives it. The menu is a modal step: a ModalHook answers it (step
// kPopupMenuStep, request PopupMenuRequest, answer int) without showing it.

#include "framework/ui/resources.h"

#include <QPoint>
#include <string_view>
#include <vector>

class QMenu;

namespace fw {

using PopupItem = MenuSpec;

// The hook sees the menu as it would be shown (captions set, states updated) and answers with the chosen
// command id, or 0 for a menu dismissed without a choice.
inline constexpr std::string_view kPopupMenuStep = "popupMenu";
struct PopupMenuRequest {
    const QMenu* menu = nullptr;
    QPoint globalPos;
    bool returnCmd = false;
};

// Shows the menu at globalPos and returns the chosen command id (0: none, or a disabled or unknown item).
// Without returnCmd the chosen command is also executed, once the current event has been handled.
int TrackPopupMenu(const std::vector<PopupItem>& items, QPoint globalPos, bool returnCmd);

} // namespace fw
