/*
 * Rebuilds a dissolved group from those former members that are still in the label, then adds it
 * under its old id. Each member is found by its present id and renamed to the one it had inside
 * the group.
 */
#include "view/undo/TUndoUngroup.h"

#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"

#include <algorithm>

TUndoUngroup::TUndoUngroup(int groupId, const std::vector<int>& idsInside, const std::vector<int>& idsAfter,
                           const QString& description, int groupZ)
    : TUndoOpID(groupId, description), idsInside_(idsInside), idsAfter_(idsAfter), groupZ_(groupZ) {}

void TUndoUngroup::Undo(CQVDLabel& label) {
    // The lists are read in pairs, so surplus ids in the longer one are ignored.
    const size_t n = std::min(idsInside_.size(), idsAfter_.size());
    std::vector<std::unique_ptr<CLabelObj>> members;
    for (size_t i = 0; i < n; ++i) {
        std::unique_ptr<CLabelObj> obj = label.RemoveObject(idsAfter_[i]);
        if (!obj) continue; // gone from the label since: the group is rebuilt from what is left
        obj->SetID(idsInside_[i]);
        members.push_back(std::move(obj));
    }
    if (members.empty()) return;
    std::unique_ptr<CLabelObj> made = CObjectFactory::CreateLabelObj(kKindGroup);
    auto* group = dynamic_cast<CGroupedObject*>(made.get());
    if (!group) return;
    // Take the page before the members are moved into the group.
    const int page = members.front()->GetPage();
    if (!group->Create(std::move(members), &label.GetLayout())) return;
    group->SetPage(page);
    if (groupZ_ > 0) group->SetZ(groupZ_);
    CLabelObj* placed = made.get();
    label.AddObject(std::move(made), 0);
    // Adding gives the group a new id, so the old one is set last; outer groups and older records
    // look for it.
    placed->SetID(id_);
}
