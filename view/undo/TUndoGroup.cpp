#include "view/undo/TUndoGroup.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"

TUndoGroup::TUndoGroup(int id, const QString& description) : TUndoOpID(id, description) {}

void TUndoGroup::Undo(CQVDLabel& label) {
    std::unique_ptr<CLabelObj> removed = label.RemoveObject(id_);
    auto* group = dynamic_cast<CGroupedObject*>(removed.get());
    if (!group) {
        // Not a group (any more): it goes back as it was.
        ReAddObject(label, std::move(removed));
        return;
    }
    // Direct members only: an inner group comes back whole, with its own members.
    for (std::unique_ptr<CLabelObj>& member : group->ReleaseMembers())
        ReAddObject(label, std::move(member));
}
