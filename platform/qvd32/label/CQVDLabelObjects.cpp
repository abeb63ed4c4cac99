// The label's objects: adding, removing and replacing with id and ownership hand-over, lookup at any
// depth, z order and hit testing.

#include "qvd32/label/CQVDLabel.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CLabelObj.h"

#include <algorithm>
#include <map>

namespace {
CDataObject* AsData(CLabelObj& obj) {
    return dynamic_cast<CDataObject*>(&obj);
}
} // namespace

// Makes this label the host of obj and of everything nested in it. Each id is reported to
// RaiseNextId because members may bring their own numbers, which TakeId must not hand out again.
void CQVDLabel::Adopt(CLabelObj& obj) {
    LabelTree::ForEach(obj, [this](CLabelObj& o) {
        o.SetHost(this);
        RaiseNextId(o.GetID());
    });
}

void CQVDLabel::Release(CLabelObj& obj) {
    LabelTree::ForEach(obj, [](CLabelObj& o) { o.SetHost(nullptr); });
}

// duplicates_ maps an object to the id of the source kept pending for it. Objects in the tree that
// have an entry lose that source and their host; the others are left as they are.
void CQVDLabel::ForgetDuplicate(CLabelObj& obj) {
    LabelTree::ForEach(obj, [this](CLabelObj& o) {
        const auto it = duplicates_.find(&o);
        if (it == duplicates_.end()) return;
        pending_.erase(it->second);
        duplicates_.erase(it);
        o.SetHost(nullptr);
    });
}

// Settles the pending sources of obj and its members: one whose id is the object's final binding
// becomes real, any other is destroyed. A nonzero topBinding overrides the top object's own
// binding. With source 7 pending, topBinding 7, or 0 with a stored binding of 7, keeps it, while
// -1 discards it.
void CQVDLabel::AdoptPending(CLabelObj& obj, int topBinding) {
    // Duplicates of another label let go of that label's pending sources first.
    LabelTree::ForEach(obj, [this](CLabelObj& o) {
        if (auto* other = dynamic_cast<CQVDLabel*>(o.GetHost()); other && other != this) other->ForgetDuplicate(o);
    });
    LabelTree::ForEach(obj, [&](CLabelObj& o) {
        const auto it = duplicates_.find(&o);
        if (it == duplicates_.end()) return;
        const int pendingId = it->second;
        duplicates_.erase(it);
        int bound = -1;
        if (&o == &obj && topBinding != 0)
            bound = topBinding;
        else if (const CDataObject* data = AsData(o))
            bound = data->GetDataSourceId();
        const auto p = pending_.find(pendingId);
        // RemoveDataSource can take a pending source away without touching duplicates_, so an
        // entry may lead to nothing.
        if (p == pending_.end()) return;
        if (bound == pendingId) {
            sources_.emplace(pendingId, std::move(p->second));
            pending_.erase(p);
            ResolveLinks(*sources_[pendingId]);
        } else {
            pending_.erase(p);
        }
    });
}

// Hands ownership of obj to the caller, from the top level or from inside a group. The host is not
// cleared here; the receiver's own adoption takes care of that. Null means obj was not found.
std::unique_ptr<CLabelObj> CQVDLabel::TakeFromLabel(CLabelObj* obj) {
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
        if (it->get() != obj) continue;
        std::unique_ptr<CLabelObj> out = std::move(*it);
        objects_.erase(it);
        return out;
    }
    for (auto& top : objects_)
        if (std::unique_ptr<CLabelObj> out = LabelTree::RemoveMember(*top, obj)) return out;
    return nullptr;
}

// Starts at 0, so the first object of an empty label gets z 1. Members of groups are not counted.
int CQVDLabel::MaxZ() const {
    int z = 0;
    for (const auto& obj : objects_)
        z = std::max(z, obj->GetZ());
    return z;
}

// Object and source enter under one shared number, which is returned; 0 means there was no object.
int CQVDLabel::AddObject(std::unique_ptr<CLabelObj> obj, std::unique_ptr<CDataSource> ds) {
    if (!obj) return 0;
    if (!ds) return AddObject(std::move(obj), -1);
    // A new source for the object: whatever was pending for it is no longer needed. The id the duplicate's
    // pending source held is given to the object, so that duplicating a prototype and adding it with a source
    // of its own does not skip a number (the fields would be named Field2, Field4, ...).
    if (auto* other = dynamic_cast<CQVDLabel*>(obj->GetHost()); other && other != this) other->ForgetDuplicate(*obj);
    const auto pending = duplicates_.find(obj.get());
    const int freed = pending != duplicates_.end() ? pending->second : 0;
    ForgetDuplicate(*obj);
    // Checked after ForgetDuplicate, as the pending source would otherwise still occupy its own
    // number. With 5 freed and unused, object and source both become 5 and an unnamed source is
    // called Field5.
    const bool reusable = freed > 0 && !GetObject(freed) && !GetDataSource(freed) && !IsPendingDataSource(freed);
    const int n = reusable ? freed : TakeId();
    obj->SetID(n);
    ds->SetHost(nullptr);
    ds->SetID(n);
    if (ds->GetName().isEmpty()) ds->SetName(QStringLiteral("Field%1").arg(n));
    HookSource(*ds);
    sources_.emplace(n, std::move(ds));
    ResolveLinks(*sources_[n]);
    if (CDataObject* data = AsData(*obj)) data->SetDataSourceId(n);
    if (obj->GetPage() < 0) obj->SetPage(curPage_);
    if (obj->GetZ() <= 0) obj->SetZ(MaxZ() + 1);
    Adopt(*obj);
    objects_.push_back(std::move(obj));
    return n;
}

// dsId selects the binding: above 0 binds to that source, below 0 unbinds, and 0 keeps what the
// object already has.
int CQVDLabel::AddObject(std::unique_ptr<CLabelObj> obj, int dsId) {
    if (!obj) return 0;
    if (dsId > 0) {
        if (CDataObject* data = AsData(*obj)) data->SetDataSourceId(dsId);
    } else if (dsId < 0) {
        if (CDataObject* data = AsData(*obj)) data->SetDataSourceId(-1);
    }
    // Has to run before Adopt, which overwrites the hosts that lead to another label's pending
    // sources.
    AdoptPending(*obj, dsId);
    // Members a borrowing group points at move out of the label's lists into the group.
    LabelTree::AdoptBorrowedMembers(*obj, [this](CLabelObj* member) { return TakeFromLabel(member); });
    const int n = TakeId();
    obj->SetID(n);
    if (obj->GetPage() < 0) obj->SetPage(curPage_);
    if (obj->GetZ() <= 0) obj->SetZ(MaxZ() + 1);
    Adopt(*obj);
    objects_.push_back(std::move(obj));
    return n;
}

// Searches the top level only; the id of a group member gives null. The source the object was
// bound to stays in the label.
std::unique_ptr<CLabelObj> CQVDLabel::RemoveObject(int id) {
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
        if ((*it)->GetID() != id) continue;
        std::unique_ptr<CLabelObj> out = std::move(*it);
        objects_.erase(it);
        Release(*out);
        return out;
    }
    return nullptr;
}

// Swaps the object with this id, at any depth, for obj and returns the old one. obj is an rvalue
// reference so that the caller still owns it when null comes back.
std::unique_ptr<CLabelObj> CQVDLabel::ReplaceObject(int id, std::unique_ptr<CLabelObj>&& obj) {
    if (!obj) return nullptr;
    CLabelObj* old = GetObject(id);
    if (!old || old == obj.get()) return nullptr;

    // Another label's duplicate drops that label's pending sources; this label's keep theirs pending.
    LabelTree::ForEach(*obj, [this](CLabelObj& o) {
        if (auto* other = dynamic_cast<CQVDLabel*>(o.GetHost()); other && other != this) other->ForgetDuplicate(o);
        duplicates_.erase(&o);
    });
    obj->SetHost(nullptr);
    // A borrowing group takes its members out of the label (the group it replaces may be one of their
    // holders; it comes back without them).
    LabelTree::AdoptBorrowedMembers(*obj, [this, old](CLabelObj* member) -> std::unique_ptr<CLabelObj> {
        // The object being replaced must stay in the label, or there would be no slot left to
        // fill.
        if (member == old) return nullptr;
        return TakeFromLabel(member);
    });
    // Looked up again because a member just taken may have been a group with the old object
    // inside, which then is no longer in the label.
    old = GetObject(id);
    if (!old) return nullptr;
    obj->SetID(id);
    obj->SetZ(old->GetZ());
    obj->SetPage(old->GetPage());
    obj->SetLabel(old->GetLabel());
    if (CDataObject* data = AsData(*obj)) {
        // A replacement that is unbound or bound to a pending source takes over the old binding;
        // one bound to a real source keeps its own. With the old object on 3, a new one on pending
        // 9 ends on 3.
        const int bound = data->GetDataSourceId();
        if (const CDataObject* oldData = AsData(*old); oldData && (bound <= 0 || pending_.count(bound)))
            data->SetDataSourceId(oldData->GetDataSourceId());
    }

    std::unique_ptr<CLabelObj> replaced;
    for (auto& top : objects_) {
        if (top.get() == old) {
            replaced = std::move(top);
            // Filling the same slot keeps the place in objects_, which decides the order of
            // objects with equal z.
            top = std::move(obj);
            Adopt(*top);
            break;
        }
    }
    if (!replaced) {
        std::unique_ptr<CLabelObj> incoming = std::move(obj);
        CLabelObj* placed = incoming.get();
        for (auto& top : objects_) {
            replaced = LabelTree::ReplaceMember(*top, id, incoming);
            if (replaced) break;
        }
        if (!replaced) {
            obj = std::move(incoming); // not found after all: the caller keeps it
            return nullptr;
        }
        Adopt(*placed);
    }
    Release(*replaced);
    return replaced;
}

// Top-level objects are checked before any group is searched, so they win if a nested member has
// the same id.
CLabelObj* CQVDLabel::GetObject(int id) const {
    for (const auto& obj : objects_)
        if (obj->GetID() == id) return obj.get();
    for (const auto& obj : objects_)
        if (CLabelObj* found = LabelTree::FindMember(*obj, id)) return found;
    return nullptr;
}

// Lowest z first, which is the back of the stack. The stable sort leaves objects with equal z in
// their objects_ order.
std::vector<CLabelObj*> CQVDLabel::SortedByZ(bool currentPageOnly) const {
    std::vector<CLabelObj*> list;
    for (const auto& obj : objects_)
        if (!currentPageOnly || obj->GetPage() == curPage_) list.push_back(obj.get());
    std::stable_sort(list.begin(), list.end(),
                     [](const CLabelObj* a, const CLabelObj* b) { return a->GetZ() < b->GetZ(); });
    return list;
}

std::vector<CLabelObj*> CQVDLabel::GetAllLabelObjs() const {
    return SortedByZ(false);
}

std::vector<CLabelObj*> CQVDLabel::GetAllLabelObjsOnCurPage() const {
    return SortedByZ(true);
}

std::vector<CLabelObj*> CQVDLabel::GetGroupedObjs() const {
    std::vector<CLabelObj*> list;
    for (CLabelObj* top : SortedByZ(false)) {
        if (!LabelTree::IsGroup(*top)) continue;
        LabelTree::ForEach(*top, [&](CLabelObj& o) {
            if (&o != top && !LabelTree::IsGroup(o)) list.push_back(&o);
        });
    }
    return list;
}

// Gives z values 1, 2, 3 and so on without gaps. Callers pass all top-level objects; leaving some
// out would let old and new values collide.
void CQVDLabel::RenumberZ(std::vector<CLabelObj*> order) {
    int z = 1;
    for (CLabelObj* obj : order)
        obj->SetZ(z++);
}

// Both parts keep their relative order, whatever the order of list. With A, B, C, D from back to
// front and A and C listed, the result is B, D, A, C.
void CQVDLabel::BringToFront(const std::vector<CLabelObj*>& list) {
    const std::vector<CLabelObj*> all = SortedByZ(false);
    std::vector<CLabelObj*> rest, moved;
    for (CLabelObj* obj : all)
        (std::find(list.begin(), list.end(), obj) != list.end() ? moved : rest).push_back(obj);
    rest.insert(rest.end(), moved.begin(), moved.end());
    RenumberZ(rest);
}

void CQVDLabel::PushToBack(const std::vector<CLabelObj*>& list) {
    const std::vector<CLabelObj*> all = SortedByZ(false);
    std::vector<CLabelObj*> rest, moved;
    for (CLabelObj* obj : all)
        (std::find(list.begin(), list.end(), obj) != list.end() ? moved : rest).push_back(obj);
    moved.insert(moved.end(), rest.begin(), rest.end());
    RenumberZ(moved);
}

// Moves listed objects one place past an unlisted neighbour on the same page. Stack A, B, C with A
// and B listed, going forward: the places are walked as 2, 1, 0, B swaps with C, then A with C,
// giving C, A, B.
void CQVDLabel::StepInZ(const std::vector<CLabelObj*>& list, bool forward) {
    std::vector<CLabelObj*> all = SortedByZ(false);
    const auto listed = [&list](const CLabelObj* obj) {
        return std::find(list.begin(), list.end(), obj) != list.end();
    };
    // The places of each page's objects in the stacking order; objects move only among their page's places.
    std::map<int, std::vector<size_t>> placesOfPage;
    for (size_t i = 0; i < all.size(); ++i)
        placesOfPage[all[i]->GetPage()].push_back(i);
    for (auto& [page, places] : placesOfPage) {
        // Walking against the direction of the move lets a run of listed objects pass the same neighbour.
        if (forward) std::reverse(places.begin(), places.end());
        for (size_t k = 1; k < places.size(); ++k) {
            CLabelObj*& mover = all[places[k]];
            CLabelObj*& neighbour = all[places[k - 1]];
            if (listed(mover) && !listed(neighbour)) std::swap(mover, neighbour);
        }
    }
    RenumberZ(all);
}

void CQVDLabel::BringForward(const std::vector<CLabelObj*>& list) {
    StepInZ(list, true);
}

void CQVDLabel::SendBackward(const std::vector<CLabelObj*>& list) {
    StepInZ(list, false);
}

namespace {
bool Selectable(const CLabelObj& obj, const CLayers& layers) {
    return obj.IsVisible() && !obj.IsAnnotation() && layers.IsActive(obj.GetLayerID());
}
} // namespace

CLabelObj* CQVDLabel::Select(QPoint pt, int tolerance) const {
    const std::vector<CLabelObj*> list = SortedByZ(true);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CLabelObj* obj = *it;
        if (Selectable(*obj, layers_) && obj->HitTest(pt, layout_.GetLabelOffset(obj->GetLabel()), tolerance))
            return obj;
    }
    return nullptr;
}

// Repeated calls step down through the stack and wrap around: with hits C, B, A, last C gives B
// and last A gives C. last is only compared, so null or an object no longer hit yields the
// topmost.
CLabelObj* CQVDLabel::SelectNext(const CLabelObj* last, QPoint pt, int tolerance) const {
    std::vector<CLabelObj*> hits; // topmost first
    const std::vector<CLabelObj*> list = SortedByZ(true);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (Selectable(**it, layers_) && (*it)->HitTest(pt, layout_.GetLabelOffset((*it)->GetLabel()), tolerance))
            hits.push_back(*it);
    if (hits.empty()) return nullptr;
    const auto at = std::find(hits.begin(), hits.end(), last);
    if (at == hits.end()) return hits.front();
    return (at + 1 == hits.end()) ? hits.front() : *(at + 1);
}

std::vector<CLabelObj*> CQVDLabel::Select(const TwRect& r, bool intersecting) const {
    const TwRect area = r.NormalizedYUp();
    std::vector<CLabelObj*> found;
    for (CLabelObj* obj : SortedByZ(true)) {
        if (!Selectable(*obj, layers_)) continue;
        TwRect box = obj->GetBoundingBox();
        layout_.GetObjScrCoord(obj->GetLabel(), box);
        box = box.NormalizedYUp();
        // Shared edges count as inside and as touching. For an area from 0 to 100 across, a box
        // from 90 to 120 at the same height touches but is not inside.
        const bool inside =
            box.left >= area.left && box.right <= area.right && box.top <= area.top && box.bottom >= area.bottom;
        const bool touches =
            box.left <= area.right && box.right >= area.left && box.bottom <= area.top && box.top >= area.bottom;
        if (intersecting ? touches : inside) found.push_back(obj);
    }
    return found;
}
