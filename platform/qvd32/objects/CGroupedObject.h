#pragma once
// A group of objects (kind 0x0600). A group made from a list of raw pointers borrows its members
// (destroying it leaves them alone: temporary groups for extents and moves); a group made from owned
// members, read from a stream, copied, or adopted by a label owns them and deletes them with itself.
// Its origin and size are the members' bounding box; it has no data source and cannot be resized
// or rotated. Members keep their own cells; a layout maps them when the box is computed.

#include "qvd32/objects/CLabelObj.h"

#include <functional>
#include <vector>

class CLabelLayout;

class CGroupedObject : public CLabelObj {
    FW_DECLARE_SERIAL(CGroupedObject)

public:
    CGroupedObject() = default;
    CGroupedObject(const CGroupedObject& other);
    ~CGroupedObject() override;
    quint16 GetKind() const override { return kKindGroup; }
    std::unique_ptr<CLabelObj> Clone() const override;

    using CLabelObj::Create;
    // A borrowing group over objects owned elsewhere; false for an empty list.
    bool Create(const std::vector<CLabelObj*>& members, const CLabelLayout* layout);
    // An owning group.
    bool Create(std::vector<std::unique_ptr<CLabelObj>> members, const CLabelLayout* layout);

    bool IsOwning() const { return m_owning; }
    // Makes a borrowing group owning: `take` hands each member out of whatever holds it. A member that
    // nobody hands over is replaced by a copy, so the group never deletes what it does not own.
    void AdoptMembers(const std::function<std::unique_ptr<CLabelObj>(CLabelObj*)>& take);
    // Direct members in order.
    std::vector<CLabelObj*> GetObjects() const { return m_members; }
    // Members at every depth, depth-first, groups excluded.
    std::vector<CLabelObj*> GetAllObjects() const;
    // Hands the direct members out of an owning group (a borrowing group only forgets them).
    std::vector<std::unique_ptr<CLabelObj>> ReleaseMembers();
    // Recomputes the box and cell from the members.
    void ReformGroup(const CLabelLayout* layout);
    void ReformGroup(const std::vector<CLabelObj*>& members, const CLabelLayout* layout);

    bool FindID(int id) const { return FindMember(id) != nullptr; }
    // The member with the id at any depth (depth-first), null when none.
    CLabelObj* FindMember(int id) const;
    // Puts `obj` in the place of the member with `id` at any depth of an owning group and returns the
    // old member; nothing is moved (null) when there is none or the group borrows.
    std::unique_ptr<CLabelObj> ReplaceMember(int id, std::unique_ptr<CLabelObj>&& obj);
    // Takes a member (any depth) out of an owning group.
    std::unique_ptr<CLabelObj> RemoveMember(const CLabelObj* member);
    // A borrowing group points the member with edited's id at `edited`, then reforms (with the cell
    // shifts of the last reform when no layout is given).
    void ResetObjectsFromIDs(CLabelObj* edited, const CLabelLayout* layout = nullptr);

    bool CanRotate() const override { return false; }
    bool CanResize() const override { return false; }
    // Moves every member by the change of the group's origin.
    void SetPosition(int x, int y, bool toDefaults = false) override;
    void SetSize(int, int, bool) override {}
    void SetPage(int page) override;
    void SetReplication(int mode, bool toDefaults = false) override;
    void Layout(const QString* text) override;
    // The visible members in their own z order, each at its own position plus the offset.
    void Draw(QPainter& p, const RefDevice& ref, int xOffTw, int yOffTw, float zoom, const QString* text) override;

    void Serialize(fw::Archive& ar) override;

protected:
    QPointF GetPivot() const override;
    void FitToRect(const TwRect& r) override;
    void SetFromPoints(const QPoint* pts, int n) override;

private:
    void DeleteOwned();
    // The box from the members with each member's cell shift (drawing offset of its cell minus the
    // group's); missing shifts count as zero.
    void ReformFromShifts();

    std::vector<CLabelObj*> m_members;
    bool m_owning = false;
    std::vector<QPoint> m_shifts; // per member, from the layout of the last reform
};
