/*
 * Gives callers one way to treat single objects and groups alike, by testing for CGroupedObject at
 * run time. A plain object yields an empty list, null or no action instead of an error.
 */
#include "qvd32/label/LabelTree.h"

#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CLabelObj.h"

namespace LabelTree {

std::vector<CLabelObj*> Members(const CLabelObj& obj) {
    const auto* group = dynamic_cast<const CGroupedObject*>(&obj);
    return group ? group->GetObjects() : std::vector<CLabelObj*>();
}

bool IsGroup(const CLabelObj& obj) {
    return dynamic_cast<const CGroupedObject*>(&obj) != nullptr;
}

void ForEach(CLabelObj& obj, const std::function<void(CLabelObj&)>& fn) {
    fn(obj);
    // Members is asked after fn has run on obj, so changes fn makes to obj's own list are seen.
    // The loop walks a separate list of raw pointers, so fn must not destroy a sibling still to
    // come.
    for (CLabelObj* member : Members(obj))
        ForEach(*member, fn);
}

CLabelObj* FindMember(const CLabelObj& obj, int id) {
    const auto* group = dynamic_cast<const CGroupedObject*>(&obj);
    return group ? group->FindMember(id) : nullptr;
}

std::unique_ptr<CLabelObj> ReplaceMember(CLabelObj& obj, int id, std::unique_ptr<CLabelObj>& replacement) {
    auto* group = dynamic_cast<CGroupedObject*>(&obj);
    if (!group) return nullptr;
    return group->ReplaceMember(id, std::move(replacement));
}

std::unique_ptr<CLabelObj> RemoveMember(CLabelObj& obj, const CLabelObj* member) {
    auto* group = dynamic_cast<CGroupedObject*>(&obj);
    // A borrowing group does not own its members, so it has no ownership to hand to the caller.
    if (!group || !group->IsOwning()) return nullptr;
    return group->RemoveMember(member);
}

bool IsBorrowingGroup(const CLabelObj& obj) {
    const auto* group = dynamic_cast<const CGroupedObject*>(&obj);
    return group && !group->IsOwning();
}

void AdoptBorrowedMembers(CLabelObj& obj, const std::function<std::unique_ptr<CLabelObj>(CLabelObj*)>& take) {
    auto* group = dynamic_cast<CGroupedObject*>(&obj);
    if (group && !group->IsOwning()) group->AdoptMembers(take);
}

} // namespace LabelTree
