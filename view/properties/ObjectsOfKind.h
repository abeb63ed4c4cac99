#pragma once
// What the per-kind property commands and Create Secondary Bar Code take from a selection.

#include <memory>
#include <vector>

class CLabelObj;

namespace viewprops {

// The objects of a context-menu kind (TSelectList::MenuKind) among the objects, members of groups at every
// depth included, in order. For the text kind bar codes do not count.
std::vector<CLabelObj*> CollectObjectsOfKind(const std::vector<CLabelObj*>& objects, int menuKind);
// True for an HIBC Code 39 or Code 128 that is not itself a secondary.
bool IsHibcPrimary(const CLabelObj* object);
// A new secondary of the primary: a Code 39 for a Code 39 primary, else a Code 128, with the primary's
// settings, linked to it and placed one inch right of and below it. Null when the primary is no bar code.
std::unique_ptr<CLabelObj> MakeSecondaryBarCode(const CLabelObj& primary);

} // namespace viewprops
