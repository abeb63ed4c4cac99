// Groups own their members unless they were made as temporary (borrowing) groups.

#include "qvd32/label/CLabelLayout.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CLabelObjHost.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Records which objects were destroyed and which ids changed.
struct RecordingHost : CLabelObjHost {
    // Holds the id each object had at destruction. Being a set, it compares without regard to the
    // order of deletion.
    std::set<int> destroyed;
    // Pairs of old and new id, in the order they were reported.
    std::vector<std::pair<int, int>> idChanges;
    void ObjectIdChanged(CLabelObj& obj, int oldId) override { idChanges.emplace_back(oldId, obj.GetID()); }
    void ObjectDestroyed(CLabelObj& obj) override { destroyed.insert(obj.GetID()); }
};

// The id is set before the host is attached, so this first assignment is not reported. The object
// keeps a plain pointer to the host and calls it on destruction, so the host must outlive it; the
// tests declare the host first.
std::unique_ptr<CLabelObj> Rect(int id, RecordingHost& host, TwRect r = {0, 0, 100, -100}) {
    auto rect = std::make_unique<CRectangle>();
    rect->SetID(id);
    rect->SetRect(r);
    rect->SetHost(&host);
    return rect;
}

// Members are 100 wide and start 200 apart, so two of them cover x from 0 to 300.
std::vector<std::unique_ptr<CLabelObj>> Members(RecordingHost& host, std::initializer_list<int> ids) {
    std::vector<std::unique_ptr<CLabelObj>> v;
    int x = 0;
    for (int id : ids) {
        v.push_back(Rect(id, host, TwRect{x, 0, x + 100, -100}));
        x += 200;
    }
    return v;
}

TEST(GroupOwnership, DeletingAnOwningGroupDeletesItsMembersAtEveryDepth) {
    RecordingHost host;
    auto inner = std::make_unique<CGroupedObject>();
    inner->Create(Members(host, {3, 4}), nullptr);
    auto members = Members(host, {1, 2});
    members.push_back(std::move(inner));
    auto group = std::make_unique<CGroupedObject>();
    ASSERT_TRUE(group->Create(std::move(members), nullptr));
    EXPECT_TRUE(group->IsOwning());
    // Only the four rectangles count; the nested group is looked through and not listed itself.
    EXPECT_EQ(group->GetAllObjects().size(), 4u);
    group.reset();
    // Neither group was given a host, so just the ids of the rectangles are recorded.
    EXPECT_EQ(host.destroyed, (std::set<int>{1, 2, 3, 4}));
}

TEST(GroupOwnership, BorrowingGroupLeavesItsMembers) {
    RecordingHost host;
    auto owned = Members(host, {1, 2});
    {
        CGroupedObject temporary;
        ASSERT_TRUE(temporary.Create(std::vector<CLabelObj*>{owned[0].get(), owned[1].get()}, nullptr));
        EXPECT_FALSE(temporary.IsOwning());
        EXPECT_EQ(temporary.GetBoundingBox(), (TwRect{0, 0, 300, -100}));
        EXPECT_TRUE(temporary.ReleaseMembers().empty()); // nothing to hand out: it owns nothing
    }
    // The temporary group has been destroyed by now, and an empty record shows that its members
    // were not.
    EXPECT_TRUE(host.destroyed.empty());
    // An empty member list is refused.
    EXPECT_FALSE(CGroupedObject().Create(std::vector<CLabelObj*>{}, nullptr));
}

TEST(GroupOwnership, CopyOfABorrowingGroupOwnsCopies) {
    RecordingHost host;
    auto owned = Members(host, {1, 2});
    CGroupedObject temporary;
    temporary.Create(std::vector<CLabelObj*>{owned[0].get(), owned[1].get()}, nullptr);
    // Cloning copies the members too, so the result owns its objects even though the source only
    // borrowed them.
    std::unique_ptr<CLabelObj> copy = temporary.Clone();
    auto* g = dynamic_cast<CGroupedObject*>(copy.get());
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->IsOwning());
    ASSERT_EQ(g->GetObjects().size(), 2u);
    EXPECT_NE(g->GetObjects()[0], owned[0].get());
    EXPECT_EQ(g->GetObjects()[0]->GetHost(), nullptr); // copies are not in any label
    copy.reset();
    // The copies have no host, so their deletion leaves no trace. An id in the record would mean
    // that an original had been deleted.
    EXPECT_TRUE(host.destroyed.empty());
}

TEST(GroupOwnership, AdoptionTakesMembersFromTheirHolder) {
    RecordingHost host;
    auto owned = Members(host, {1, 2});
    CLabelObj* first = owned[0].get();
    CLabelObj* second = owned[1].get();
    auto group = std::make_unique<CGroupedObject>();
    group->Create(std::vector<CLabelObj*>{first, second}, nullptr);
    // The holder hands over the first member only; the second is copied.
    group->AdoptMembers([&](CLabelObj* m) -> std::unique_ptr<CLabelObj> {
        // Moving the pointer out leaves owned[0] null, so the object has a single owner, the
        // group.
        if (m == first) return std::move(owned[0]);
        // Null tells the group that the holder keeps this member, and the group then makes its own
        // copy.
        return nullptr;
    });
    EXPECT_TRUE(group->IsOwning());
    EXPECT_EQ(group->GetObjects()[0], first);
    EXPECT_NE(group->GetObjects()[1], second);
    group.reset();
    EXPECT_EQ(host.destroyed, (std::set<int>{1})); // the copy of 2 has no host; 2 itself is alive
    EXPECT_TRUE(owned[1]);
}

TEST(GroupOwnership, ReleaseReplaceAndRemoveHandOwnershipOver) {
    RecordingHost host;
    auto inner = std::make_unique<CGroupedObject>();
    inner->Create(Members(host, {3, 4}), nullptr);
    auto members = Members(host, {1});
    members.push_back(std::move(inner));
    CGroupedObject group;
    group.Create(std::move(members), nullptr);

    // Object 4 sits in the nested group, so the search has to go below the top level.
    EXPECT_TRUE(group.FindID(4));
    EXPECT_FALSE(group.FindID(9));
    std::unique_ptr<CLabelObj> replacement = std::make_unique<CLine>();
    replacement->SetID(40);
    // The exchange also reaches into the nested group. The old object is handed back to the
    // caller, who now owns it.
    auto old = group.ReplaceMember(4, std::move(replacement));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->GetID(), 4);
    EXPECT_FALSE(replacement);
    EXPECT_TRUE(group.FindID(40));

    std::unique_ptr<CLabelObj> missing = std::make_unique<CLine>();
    EXPECT_FALSE(group.ReplaceMember(99, std::move(missing)));
    EXPECT_TRUE(missing); // nothing moved on a miss

    // Member 3 is removed through the outer group although the inner one holds it.
    auto removed = group.RemoveMember(group.FindMember(3));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->GetID(), 3);
    EXPECT_FALSE(group.FindID(3));

    auto released = group.ReleaseMembers();
    // Two top-level members are left: object 1 and the nested group, which still holds object 40.
    EXPECT_EQ(released.size(), 2u);
    EXPECT_TRUE(group.GetObjects().empty());
    // Objects 3 and 4 are alive in the local pointers, and the released members in the vector, so
    // nothing has been reported as destroyed.
    EXPECT_TRUE(host.destroyed.empty() || host.destroyed == std::set<int>{});
}

TEST(GroupOwnership, MovingAGroupMovesItsMembers) {
    RecordingHost host;
    CGroupedObject group;
    group.Create(Members(host, {1, 2}), nullptr);
    EXPECT_EQ(group.GetPosition(), QPoint(0, 0));
    group.SetPosition(1000, -500);
    EXPECT_EQ(group.GetObjects()[0]->GetPosition(), QPoint(1000, -500));
    // Both members move by the same (1000, -500), which keeps their spacing: 200 + 1000 = 1200.
    EXPECT_EQ(group.GetObjects()[1]->GetPosition(), QPoint(1200, -500));
    EXPECT_EQ(group.GetBoundingBox(), (TwRect{1000, -500, 1300, -600}));
    group.SetReplication(3);
    // Replication set on the group is passed down to its members.
    EXPECT_EQ(group.GetObjects()[1]->GetReplication(), 3);
    EXPECT_FALSE(group.CanResize());
    EXPECT_FALSE(group.CanRotate());
}

TEST(GroupOwnership, ResetObjectsFromIdsPointsABorrowingGroupAtTheEditedObject) {
    RecordingHost host;
    auto owned = Members(host, {1, 2});
    CGroupedObject temporary;
    temporary.Create(std::vector<CLabelObj*>{owned[0].get(), owned[1].get()}, nullptr);
    // A separate object with the same id as the second member, which is how the group finds the
    // place to put it.
    auto edited = Rect(2, host, TwRect{0, 500, 900, -100});
    temporary.ResetObjectsFromIDs(edited.get());
    EXPECT_EQ(temporary.GetObjects()[1], edited.get());
    // The box is worked out afresh from the new member: top rises from 0 to 500, and right goes
    // from 300 to 900.
    EXPECT_EQ(temporary.GetBoundingBox(), (TwRect{0, 500, 900, -100}));
}

TEST(GroupOwnership, MembersInOtherCellsAreMappedThroughTheLayout) {
    RecordingHost host;
    CLabelLayout layout;
    // With no margins, the distance between cells is exactly the repeat size, 5000 across and 3000
    // down.
    layout.SetMargins(0, 0);
    layout.SetNumAcrossDown(2, 2);
    layout.SetRepeatSize(5000, 3000);
    auto members = Members(host, {1, 2});
    members[1]->SetLabel(QPoint(1, 1)); // one cell right and one down of the first member's cell
    // Members placed this one at x = 200; moving it to its cell's corner leaves the cell offset
    // alone to separate the two.
    members[1]->SetRect(TwRect{0, 0, 100, -100});
    CGroupedObject group;
    group.Create(std::move(members), &layout);
    EXPECT_EQ(group.GetLabel(), QPoint(0, 0));
    // One cell right and down adds (5000, -3000), so the second member covers {5000, -3000, 5100,
    // -3100}. Joined with the first, that gives the expected box.
    EXPECT_EQ(group.GetBoundingBox(), (TwRect{0, 0, 5100, -3100}));
    // A later layout pass keeps the cell mapping without the layout at hand.
    group.Layout(nullptr);
    EXPECT_EQ(group.GetBoundingBox(), (TwRect{0, 0, 5100, -3100}));
}

TEST(ObjectHost, SetIdAndDestructionAreReported) {
    RecordingHost host;
    {
        auto text = std::make_unique<CText>();
        text->SetHost(&host);
        text->SetID(5);
        // Setting the id it already has must not be reported, which is why only two changes are
        // expected below.
        text->SetID(5);
        text->SetID(8);
    }
    EXPECT_EQ(host.idChanges, (std::vector<std::pair<int, int>>{{0, 5}, {5, 8}}));
    // Destruction is reported under the current id, 8, and not under the earlier 5.
    EXPECT_EQ(host.destroyed, (std::set<int>{8}));
}

} // namespace
