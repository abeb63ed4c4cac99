#pragma once
// Walking a label's object tree: groups hold their members, members may be groups again.

#include <functional>
#include <memory>
#include <vector>

class CLabelObj;

namespace LabelTree {

// Direct members of a group; empty for any other object.
std::vector<CLabelObj*> Members(const CLabelObj& obj);
bool IsGroup(const CLabelObj& obj);
// obj and every member below it, depth-first, obj first.
void ForEach(CLabelObj& obj, const std::function<void(CLabelObj&)>& fn);
// The object with the id inside obj's members (not obj itself), depth-first; null when none.
CLabelObj* FindMember(const CLabelObj& obj, int id);
// Puts `replacement` in the place of the member with `id` somewhere below `group`; returns the old one.
std::unique_ptr<CLabelObj> ReplaceMember(CLabelObj& group, int id, std::unique_ptr<CLabelObj>& replacement);
// Takes a member (any depth) out of an owning group; null when the group does not hold it.
std::unique_ptr<CLabelObj> RemoveMember(CLabelObj& group, const CLabelObj* member);
bool IsBorrowingGroup(const CLabelObj& obj);
// A borrowing group that enters a label takes ownership of its members: `take` hands each member out of
// wherever the label holds it (null when the label does not hold it).
void AdoptBorrowedMembers(CLabelObj& group, const std::function<std::unique_ptr<CLabelObj>(CLabelObj*)>& take);

} // namespace LabelTree
