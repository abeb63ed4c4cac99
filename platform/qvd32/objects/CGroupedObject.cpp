/*
 * Treats several label objects as one, with a box that is the union of the members' boxes.
 * m_members holds raw pointers, and m_owning decides whether the group may delete them, so code
 * that swaps the list frees the old one through DeleteOwned or checks the flag first. ReformGroup
 * asks a layout for the members' cell shifts and keeps them in m_shifts, index for index with
 * m_members. ReformFromShifts then builds the box from them, which lets Layout and Draw refresh it
 * without a layout.
 */
#include "qvd32/objects/CGroupedObject.h"

#include "qvd32/label/CLabelLayout.h"

#include "qvd32/objects/ObjectStream.h"
#include <algorithm>

#include <climits>

FW_IMPLEMENT_SERIAL(CGroupedObject, CLabelObj, objstream::kSchema)

namespace {
constexpr quint32 kMaxMembers = 1000000;
}

// The copy owns clones even when the source group only borrows its members.
CGroupedObject::CGroupedObject(const CGroupedObject& other)
    : CLabelObj(other), m_owning(true), m_shifts(other.m_shifts) {
    // With the space reserved, push_back cannot throw after release() has given up a clone, which
    // would leak it.
    m_members.reserve(other.m_members.size());
    try {
        for (const CLabelObj* m : other.m_members)
            m_members.push_back(m->Clone().release());
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the clones made
        // so far are freed here.
        DeleteOwned();
        throw;
    }
}

CGroupedObject::~CGroupedObject() {
    DeleteOwned();
}

// Leaves m_owning and m_shifts as they are; a caller that refills the list sets the flag itself.
void CGroupedObject::DeleteOwned() {
    if (m_owning)
        for (CLabelObj* m : m_members)
            delete m;
    m_members.clear();
}

std::unique_ptr<CLabelObj> CGroupedObject::Clone() const {
    return std::unique_ptr<CLabelObj>(new CGroupedObject(*this));
}

bool CGroupedObject::Create(const std::vector<CLabelObj*>& members, const CLabelLayout* layout) {
    if (members.empty()) return false;
    // Runs before the new list is taken, so that list must not name objects this group still owns.
    DeleteOwned();
    m_members = members;
    m_owning = false;
    ReformGroup(layout);
    return true;
}

bool CGroupedObject::Create(std::vector<std::unique_ptr<CLabelObj>> members, const CLabelLayout* layout) {
    if (members.empty()) return false;
    DeleteOwned();
    m_owning = true;
    // Null entries are dropped. If nothing else was passed, the group ends up empty, its box stays
    // as it was and the result is still true.
    for (auto& m : members)
        if (m) m_members.push_back(m.release());
    ReformGroup(layout);
    return true;
}

void CGroupedObject::AdoptMembers(const std::function<std::unique_ptr<CLabelObj>(CLabelObj*)>& take) {
    if (m_owning) return;
    std::vector<CLabelObj*> owned;
    owned.reserve(m_members.size());
    for (CLabelObj* m : m_members) {
        std::unique_ptr<CLabelObj> held = take ? take(m) : nullptr;
        owned.push_back(held ? held.release() : m->Clone().release());
    }
    // The order is unchanged, so m_shifts still fits. The flag may turn true only now that each
    // entry is an object the group may delete.
    m_members = std::move(owned);
    m_owning = true;
}

std::vector<CLabelObj*> CGroupedObject::GetAllObjects() const {
    std::vector<CLabelObj*> all;
    for (CLabelObj* m : m_members) {
        if (auto* g = dynamic_cast<CGroupedObject*>(m)) {
            const auto inner = g->GetAllObjects();
            all.insert(all.end(), inner.begin(), inner.end());
        } else {
            all.push_back(m);
        }
    }
    return all;
}

std::vector<std::unique_ptr<CLabelObj>> CGroupedObject::ReleaseMembers() {
    std::vector<std::unique_ptr<CLabelObj>> out;
    if (m_owning)
        for (CLabelObj* m : m_members)
            out.emplace_back(m);
    m_members.clear();
    m_shifts.clear();
    return out;
}

void CGroupedObject::ReformGroup(const CLabelLayout* layout) {
    m_shifts.clear();
    if (m_members.empty()) return;
    // The first member's cell is the base, so its own shift is zero. With layout offsets (3000, 0)
    // for it and (6000, 0) for another member, the other's shift is (3000, 0).
    const QPoint cell = m_members.front()->GetLabel();
    const QPoint base = layout ? layout->GetLabelOffset(cell) : QPoint();
    for (CLabelObj* m : m_members) {
        // A nested group must have its own box up to date before the outer union reads it.
        if (auto* g = dynamic_cast<CGroupedObject*>(m)) g->ReformGroup(layout);
        m_shifts.push_back(layout ? layout->GetLabelOffset(m->GetLabel()) - base : QPoint());
    }
    ReformFromShifts();
}

void CGroupedObject::ReformFromShifts() {
    if (m_members.empty()) return;
    m_cell = m_members.front()->GetLabel();
    m_page = m_members.front()->GetPage();
    // y points up, so top takes the maximum and bottom the minimum. Boxes with left 100, top 900,
    // right 500, bottom 700 and left 400, top 1000, right 800, bottom 600 give origin (100, 1000)
    // and size (700, -400).
    int left = INT_MAX, top = INT_MIN, right = INT_MIN, bottom = INT_MAX;
    for (size_t i = 0; i < m_members.size(); ++i) {
        const QPoint shift = i < m_shifts.size() ? m_shifts[i] : QPoint();
        const TwRect r = m_members[i]->GetBoundingBox();
        left = std::min(left, r.left + shift.x());
        top = std::max(top, r.top + shift.y());
        right = std::max(right, r.right + shift.x());
        bottom = std::min(bottom, r.bottom + shift.y());
    }
    m_offset = QPoint();
    m_rotation = 0.0f;
    m_origin = QPoint(left, top);
    m_size = QSize(right - left, bottom - top);
}

void CGroupedObject::ReformGroup(const std::vector<CLabelObj*>& members, const CLabelLayout* layout) {
    // An owning group ignores the list and reforms the members it has.
    if (!m_owning) m_members = members;
    ReformGroup(layout);
}

CLabelObj* CGroupedObject::FindMember(int id) const {
    for (CLabelObj* m : m_members) {
        if (m->GetID() == id) return m;
        if (auto* g = dynamic_cast<CGroupedObject*>(m))
            if (CLabelObj* found = g->FindMember(id)) return found;
    }
    return nullptr;
}

// Direct members are searched before nested ones, so a direct match wins over a deeper duplicate
// id. On null the caller still holds `obj`. The box is not recomputed here.
std::unique_ptr<CLabelObj> CGroupedObject::ReplaceMember(int id, std::unique_ptr<CLabelObj>&& obj) {
    if (!m_owning || !obj) return nullptr;
    for (CLabelObj*& m : m_members) {
        if (m->GetID() == id) {
            std::unique_ptr<CLabelObj> old(m);
            m = obj.release();
            return old;
        }
    }
    for (CLabelObj* m : m_members)
        if (auto* g = dynamic_cast<CGroupedObject*>(m))
            if (g->FindMember(id)) return g->ReplaceMember(id, std::move(obj));
    return nullptr;
}

std::unique_ptr<CLabelObj> CGroupedObject::RemoveMember(const CLabelObj* member) {
    if (!m_owning || !member) return nullptr;
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (*it == member) {
            std::unique_ptr<CLabelObj> out(*it);
            const size_t index = size_t(it - m_members.begin());
            // The shift goes with its member, otherwise later members would be paired with the
            // wrong one.
            if (index < m_shifts.size()) m_shifts.erase(m_shifts.begin() + qsizetype(index));
            m_members.erase(it);
            return out;
        }
    }
    for (CLabelObj* m : m_members)
        if (auto* g = dynamic_cast<CGroupedObject*>(m))
            if (auto out = g->RemoveMember(member)) return out;
    return nullptr;
}

void CGroupedObject::ResetObjectsFromIDs(CLabelObj* edited, const CLabelLayout* layout) {
    // Overwriting a pointer in an owning group would lose the object behind it, so such a group is
    // left alone.
    if (!edited || m_owning) return;
    for (CLabelObj*& m : m_members)
        if (m->GetID() == edited->GetID()) m = edited;
    if (layout)
        ReformGroup(layout);
    else
        ReformFromShifts();
}

void CGroupedObject::SetPosition(int x, int y, bool toDefaults) {
    if (toDefaults) return;
    // Moving from origin (100, 1000) to (150, 900) shifts each member by (50, -100), which keeps
    // their spacing.
    const QPoint delta = QPoint(x, y) - m_origin;
    for (CLabelObj* m : m_members) {
        const QPoint p = m->GetPosition() + delta;
        m->SetPosition(p.x(), p.y());
    }
    m_origin = QPoint(x, y);
}

void CGroupedObject::SetPage(int page) {
    CLabelObj::SetPage(page);
    for (CLabelObj* m : m_members)
        m->SetPage(page);
}

void CGroupedObject::SetReplication(int mode, bool toDefaults) {
    CLabelObj::SetReplication(mode, toDefaults);
    if (!toDefaults)
        for (CLabelObj* m : m_members)
            m->SetReplication(mode);
}

void CGroupedObject::Layout(const QString*) {
    for (CLabelObj* m : m_members)
        m->Layout(nullptr);
    ReformFromShifts();
}

void CGroupedObject::Draw(QPainter& p, const RefDevice& ref, int xOffTw, int yOffTw, float zoom, const QString*) {
    // A copy is sorted because the order of m_members matters: it pairs with m_shifts and its
    // first entry sets the group's cell. Members of equal z keep their list order.
    std::vector<CLabelObj*> order = m_members;
    std::stable_sort(order.begin(), order.end(),
                     [](const CLabelObj* a, const CLabelObj* b) { return a->GetZ() < b->GetZ(); });
    for (CLabelObj* m : order)
        if (m->IsVisible()) m->Draw(p, ref, xOffTw, yOffTw, zoom, nullptr);
    ReformFromShifts();
}

QPointF CGroupedObject::GetPivot() const {
    const TwRect f = GetFrame();
    return QPointF((f.left + f.right) / 2.0, (f.top + f.bottom) / 2.0);
}

// Just the top-left corner of r counts; the group moves there and keeps its size.
void CGroupedObject::FitToRect(const TwRect& r) {
    SetPosition(r.left - m_offset.x(), r.top - m_offset.y());
}

void CGroupedObject::SetFromPoints(const QPoint* pts, int n) {
    // Four points are taken as corners in sequence, so 0 and 2 are opposite; otherwise the first
    // two points span the box. At least two points are needed.
    const QPoint a = pts[0], b = pts[n == 4 ? 2 : 1];
    FitToRect(TwRect{a.x(), a.y(), b.x(), b.y()}.NormalizedYUp());
}

void CGroupedObject::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CLabelObj::Serialize(ar);
    if (ar.IsStoring()) {
        XferCount(ar, quint32(m_members.size()), kMaxMembers);
        for (const CLabelObj* m : m_members)
            ar.WriteObject(m);
        return;
    }
    const quint32 n = XferCount(ar, 0, kMaxMembers);
    // Members are collected here first, so a failed read leaves the old members in place and frees
    // those already loaded.
    std::vector<std::unique_ptr<CLabelObj>> loaded;
    for (quint32 i = 0; i < n; ++i) {
        auto member = ar.ReadObjectAs<CLabelObj>();
        if (!member) throw fw::ArchiveException(fw::ArchiveException::generic, ar.GetFileName());
        loaded.push_back(std::move(member));
    }
    DeleteOwned();
    m_owning = true;
    for (auto& m : loaded)
        m_members.push_back(m.release());
}
