// The Edit menu's Replicate submenu: whether the selected objects stand on one label only or repeat on every
// label of the page, of the current row or of the current column. One step on the view's undo stack each;
// the item of the mode every selected object shares carries the check mark.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/objects/CLabelObj.h"

namespace {

// The commands' ids, in the order of the engine's replication modes (single label, page, row, column).
constexpr int kIdEditReplicateFirstCommand = 38841;
constexpr int kReplicationModes = 4;

} // namespace

void CQuorviID32View::RegisterReplicateCommands() {
    for (int mode = 0; mode < kReplicationModes; ++mode) {
        OnCommand(kIdEditReplicateFirstCommand + mode, [this, mode] { ReplicateSelection(mode); });
        OnUpdate(kIdEditReplicateFirstCommand + mode, [this, mode](fw::CmdUI& ui) {
            if (IsPrintOnlyDocument()) {
                ui.Enable(false);
                return;
            }
            if (selection.IsSheetOpen() || selection.IsEmpty()) {
                ui.SetCheck(0);
                ui.Enable(false);
                return;
            }
            ui.Enable(true);
            ui.SetCheck(GetSelectionReplication() == mode ? 1 : 0);
        });
    }
}

void CQuorviID32View::ReplicateSelection(int mode) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || selection.IsEmpty()) return;
    // The mode the selection already has is still a step: the user asked for it.
    selection.SetReplication(mode, &undoStack, doc->GetLabel());
    FinishSelectionEdit();
}

int CQuorviID32View::GetSelectionReplication() const {
    const auto& objects = selection.GetObjects();
    if (objects.empty()) return -1;
    // A group's own mode counts, not its members'.
    const int first = objects.front()->GetReplication();
    for (const CLabelObj* object : objects)
        if (object->GetReplication() != first) return -1;
    return first;
}
