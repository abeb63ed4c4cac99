/*
 * Checks who owns the objects and data sources of a label, how ids and bindings behave, and how
 * pages, stacking order, copies and passwords follow. Objects and sources go in as unique_ptr and
 * come back the same way when removed or replaced, while an id, not a pointer, ties an object to
 * its source. A duplicate made for a label brings a pending source, which the label holds apart
 * from its real ones until the duplicate is added or destroyed, or the source is removed by id.
 */
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

std::unique_ptr<CText> Text() {
    return std::make_unique<CText>();
}

std::unique_ptr<CDataSource> Constant(const QString& value, const QString& name = {}) {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(value);
    ds->SetName(name);
    return ds;
}

int DsIdOf(const CLabelObj* obj) {
    const auto* data = dynamic_cast<const CDataObject*>(obj);
    // A data object without a source reports -1, so -2 is left to mark a null pointer or an object
    // that cannot have a source.
    return data ? data->GetDataSourceId() : -2;
}

// ---- adding: ids, bindings, page and z ----

TEST(LabelOwnership, AddObjectGivesOneIdToObjectAndSource) {
    CQVDLabel label;
    auto text = Text();
    CText* raw = text.get();
    const int id = label.AddObject(std::move(text), Constant("A"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(raw->GetID(), id);
    // Object and source can share one number because GetObject and GetDataSource look in separate
    // lists.
    EXPECT_EQ(DsIdOf(raw), id);
    ASSERT_NE(label.GetDataSource(id), nullptr);
    EXPECT_EQ(label.GetDataSource(id)->GetID(), id);
    EXPECT_EQ(label.GetDataSource(raw), label.GetDataSource(id));
    EXPECT_EQ(label.GetDataSource(id)->GetName(), QStringLiteral("Field%1").arg(id));
    EXPECT_EQ(label.GetObject(id), raw);
    EXPECT_EQ(raw->GetPage(), 0);
    EXPECT_EQ(raw->GetZ(), 1);
}

TEST(LabelOwnership, OneIdSpaceForObjectsAndSources) {
    // Whatever the order of adds, no id is handed out twice.
    struct Step {
        const char* what;
        std::function<int(CQVDLabel&)> run;
    };
    // The steps run in order on one label and hand out ids from 1 upwards. The fourth binds to
    // source 2, which the second step added, so reordering them breaks both that binding and the
    // last check, which expects the bound object under id 4.
    const std::vector<Step> steps = {
        {"object with source", [](CQVDLabel& l) { return l.AddObject(Text(), Constant("x")); }},
        {"source", [](CQVDLabel& l) { return l.AddDataSource(Constant("y")); }},
        {"object without source", [](CQVDLabel& l) { return l.AddObject(Text(), -1); }},
        {"object bound to source 2", [](CQVDLabel& l) { return l.AddObject(Text(), 2); }},
        {"allocated", [](CQVDLabel& l) { return l.AllocateId(); }},
        {"source again", [](CQVDLabel& l) { return l.AddDataSource(Constant("z")); }},
    };
    CQVDLabel label;
    std::set<int> seen;
    for (const Step& s : steps) {
        const int id = s.run(label);
        EXPECT_GT(id, 0) << s.what;
        EXPECT_TRUE(seen.insert(id).second) << s.what << " reused " << id;
    }
    EXPECT_EQ(DsIdOf(label.GetObject(4)), 2);
}

TEST(LabelOwnership, SetIdRaisesTheCounter) {
    CQVDLabel label;
    const int id = label.AddObject(Text(), -1);
    // SetID on an object that the label holds must also reach the label's id counter; otherwise
    // later adds would in time hand out 50 again.
    label.GetObject(id)->SetID(50);
    EXPECT_EQ(label.GetObject(50), label.GetAllLabelObjs()[0]);
    EXPECT_GT(label.AddObject(Text(), -1), 50);
    const int dsId = label.AddDataSource(Constant("s"));
    label.GetDataSource(dsId)->SetID(80);
    EXPECT_EQ(label.GetDataSource(dsId), nullptr);
    ASSERT_NE(label.GetDataSource(80), nullptr);
    EXPECT_GT(label.AllocateId(), 80);
}

TEST(LabelOwnership, PageAndZKeptWhenSetElseCurrentPageAndTop) {
    struct Case {
        int page, z;
        int expectPage, expectZ;
    } cases[] = {
        {-1, 0, 1, 3}, // unplaced, unset z: current page, above the others
        {0, 0, 0, 3},
        {-1, 7, 1, 7},
        {2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        CQVDLabel label;
        // The added pages make pages 0 to 2, and the two texts take z 1 and 2 on page 0. An object
        // with unset z then gets 3 even when it lands on page 1, so the top is found over the
        // whole label and not per page.
        label.AddPage();
        label.AddPage();
        label.AddObject(Text(), -1);
        label.AddObject(Text(), -1);
        label.SetCurPage(1);
        auto t = Text();
        // Page -1 and z 0 mean unset. Page 0 is a real page and is kept, and a given z of 1 is
        // kept although another object already has it.
        t->SetPage(c.page);
        t->SetZ(c.z);
        const int id = label.AddObject(std::move(t), -1);
        EXPECT_EQ(label.GetObject(id)->GetPage(), c.expectPage);
        EXPECT_EQ(label.GetObject(id)->GetZ(), c.expectZ);
    }
}

// ---- hand-over ----

TEST(LabelOwnership, RemoveReplaceHandOver) {
    struct Case {
        const char* name;
        std::function<void(CQVDLabel&, int id)> check;
    };
    const std::vector<Case> cases = {
        {"remove hands the object back and keeps the source",
         [](CQVDLabel& l, int id) {
             // The source outlives its object, which lets a caller undo the removal by adding the
             // object again under the old source id.
             auto back = l.RemoveObject(id);
             ASSERT_TRUE(back);
             EXPECT_EQ(back->GetID(), id);
             EXPECT_EQ(l.GetObject(id), nullptr);
             EXPECT_NE(l.GetDataSource(id), nullptr);
             EXPECT_EQ(l.RemoveObject(id), nullptr);
             // Re-adding bound to the old source restores the binding.
             const int again = l.AddObject(std::move(back), id);
             EXPECT_EQ(DsIdOf(l.GetObject(again)), id);
         }},
        {"remove of an unknown id gives nothing", [](CQVDLabel& l, int) { EXPECT_EQ(l.RemoveObject(999), nullptr); }},
        {"replace keeps id, z, page, cell and binding",
         [](CQVDLabel& l, int id) {
             CLabelObj* old = l.GetObject(id);
             old->SetLabel(QPoint(2, 1));
             std::unique_ptr<CLabelObj> repl = Text();
             repl->SetPosition(500, -500);
             CLabelObj* raw = repl.get();
             auto back = l.ReplaceObject(id, std::move(repl));
             ASSERT_TRUE(back);
             EXPECT_EQ(back.get(), old);
             EXPECT_EQ(repl, nullptr);
             EXPECT_EQ(l.GetObject(id), raw);
             EXPECT_EQ(raw->GetZ(), back->GetZ());
             EXPECT_EQ(raw->GetPage(), back->GetPage());
             EXPECT_EQ(raw->GetLabel(), QPoint(2, 1));
             // Position stays that of the new object, unlike id, cell, page and z, which come from
             // the old one.
             EXPECT_EQ(raw->GetPosition(), QPoint(500, -500));
             EXPECT_EQ(DsIdOf(raw), id);
         }},
        {"replace keeps the new object's own binding when it has one",
         [](CQVDLabel& l, int id) {
             const int other = l.AddDataSource(Constant("other"));
             auto repl = Text();
             // This is a real source of the label, so it wins over the old object's binding. A
             // binding to a pending source does not win, as the duplicate cases below show.
             repl->SetDataSourceId(other);
             auto back = l.ReplaceObject(id, std::move(repl));
             ASSERT_TRUE(back);
             EXPECT_EQ(DsIdOf(l.GetObject(id)), other);
         }},
        {"replace of an unknown id moves nothing",
         [](CQVDLabel& l, int) {
             std::unique_ptr<CLabelObj> repl = Text();
             CLabelObj* raw = repl.get();
             // std::move is only a cast: the pointer is emptied if ReplaceObject takes it, and
             // with an unknown id it must not, or the caller's object would be lost.
             EXPECT_EQ(l.ReplaceObject(999, std::move(repl)), nullptr);
             EXPECT_EQ(repl.get(), raw);
             auto derived = Text(); // a derived pointer type keeps its object too
             CText* rawText = derived.get();
             // A unique_ptr of a derived type would normally convert to a temporary base pointer,
             // which takes the object and destroys it at the end of the call. This check holds
             // that a miss leaves the derived pointer filled.
             EXPECT_EQ(l.ReplaceObject(999, std::move(derived)), nullptr);
             EXPECT_EQ(derived.get(), rawText);
         }},
        {"replace data source keeps the id",
         [](CQVDLabel& l, int id) {
             CDataSource* old = l.GetDataSource(id);
             auto ds = Constant("new");
             // The new source takes over the id, so objects bound to it read the new data without
             // being changed themselves.
             auto back = l.ReplaceDataSource(id, std::move(ds));
             ASSERT_TRUE(back);
             EXPECT_EQ(back.get(), old);
             EXPECT_EQ(l.GetDataSource(id)->GetID(), id);
             EXPECT_EQ(l.GetDataSource(id)->GetData(), QStringLiteral("new"));
             auto miss = Constant("x");
             EXPECT_EQ(l.ReplaceDataSource(999, std::move(miss)), nullptr);
             EXPECT_NE(miss, nullptr);
         }},
        {"remove data source leaves the binding",
         [](CQVDLabel& l, int id) {
             auto ds = l.RemoveDataSource(id);
             ASSERT_TRUE(ds);
             EXPECT_EQ(l.GetDataSource(id), nullptr);
             // The binding is only a number and stays after its source has gone, so putting back a
             // source with the same id joins the two again.
             EXPECT_EQ(DsIdOf(l.GetObject(id)), id);
             EXPECT_TRUE(l.GetAllDataSources().empty());
             // Passing true keeps the id the source already has; a new number would leave the
             // object bound to a missing source.
             const int back = l.AddDataSource(std::move(ds), true);
             EXPECT_EQ(back, id);
             EXPECT_NE(l.GetDataSource(l.GetObject(id)), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQVDLabel label;
        const int id = label.AddObject(Text(), Constant("A"));
        c.check(label, id);
    }
}

// ---- duplicates and pending sources ----

TEST(LabelOwnership, DuplicatesCarryPendingSources) {
    struct Case {
        const char* name;
        // Gets the label, the original's id and the duplicate; returns nothing.
        std::function<void(CQVDLabel&, int, std::unique_ptr<CLabelObj>&)> check;
    };
    const std::vector<Case> cases = {
        {"the duplicate reads its own pending copy of the source",
         [](CQVDLabel& l, int id, std::unique_ptr<CLabelObj>& dup) {
             // The original and its source share id 1, and the duplicate's copy of the source gets
             // a new id. Lookup through the object finds pending sources too, although
             // GetAllDataSources leaves them out.
             CDataSource* pending = l.GetDataSource(dup.get());
             ASSERT_NE(pending, nullptr);
             EXPECT_NE(pending, l.GetDataSource(id));
             EXPECT_EQ(pending->GetData(), QStringLiteral("A"));
             EXPECT_EQ(pending->GetName(), l.GetDataSource(id)->GetName());
             EXPECT_TRUE(l.IsPendingDataSource(pending->GetID()));
             EXPECT_EQ(l.GetAllDataSources().size(), 1u);
             // Until it is added the duplicate still shows the original's id, and its z of 0
             // counts as unset, so adding puts it on top.
             EXPECT_EQ(dup->GetID(), id);
             EXPECT_EQ(dup->GetZ(), 0);
         }},
        {"adding bound to the pending source makes it real",
         [](CQVDLabel& l, int, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             // Naming the pending id moves that same source in among the real ones, so the
             // object's binding does not change.
             const int newId = l.AddObject(std::move(dup), pendingId);
             EXPECT_FALSE(l.IsPendingDataSource(pendingId));
             EXPECT_EQ(l.GetAllDataSources().size(), 2u);
             EXPECT_EQ(DsIdOf(l.GetObject(newId)), pendingId);
         }},
        {"adding with a new source drops the pending one and takes its id: no number is skipped",
         [](CQVDLabel& l, int, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             // The original has id 1 and the pending source 2. Dropping the pending source frees 2
             // for the new object and source, which is then named Field2; otherwise each add of
             // this sort would use up two numbers.
             const int newId = l.AddObject(std::move(dup), Constant("B"));
             EXPECT_EQ(newId, pendingId);
             EXPECT_FALSE(l.IsPendingDataSource(pendingId));
             ASSERT_NE(l.GetDataSource(newId), nullptr);
             EXPECT_EQ(l.GetDataSource(newId)->GetData(), QStringLiteral("B"));
             EXPECT_EQ(l.GetDataSource(newId)->GetName(), QStringLiteral("Field%1").arg(newId));
             EXPECT_EQ(l.GetAllDataSources().size(), 2u);
             // The next duplicate added the same way takes the next number.
             auto next = CObjectFactory::DuplicateLabelObj(l.GetObject(newId), &l);
             // This duplicate's pending source holds 3 and gives it up in the same way, so the
             // object gets newId + 1 and not newId + 2.
             EXPECT_EQ(l.AddObject(std::move(next), Constant("C")), newId + 1);
         }},
        {"adding bound to another source drops the pending one",
         [](CQVDLabel& l, int id, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             // The object now shares the original's source, so nothing refers to the pending copy
             // any more.
             l.AddObject(std::move(dup), id);
             EXPECT_EQ(l.GetDataSource(pendingId), nullptr);
         }},
        {"a discarded duplicate takes its pending source along",
         [](CQVDLabel& l, int, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             // Destroying a duplicate that was never added reaches back to its host label to drop
             // the source, which would otherwise stay there with no object to claim it.
             dup.reset();
             EXPECT_EQ(l.GetDataSource(pendingId), nullptr);
         }},
        {"removing the pending source (undo) hands it out",
         [](CQVDLabel& l, int, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             // Ownership passes to the caller here, so the duplicate's destructor has to cope with
             // a source that the label no longer holds.
             auto ds = l.RemoveDataSource(pendingId);
             ASSERT_TRUE(ds);
             EXPECT_EQ(l.GetDataSource(pendingId), nullptr);
             dup.reset(); // nothing left to delete twice
         }},
        {"replacing with a duplicate keeps the old binding and leaves the source pending",
         [](CQVDLabel& l, int id, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             // A pending source does not count as the new object's own binding, so the old one is
             // kept. The source then has no object tied to it and stays pending until it is
             // removed by id.
             auto old = l.ReplaceObject(id, std::move(dup));
             ASSERT_TRUE(old);
             EXPECT_EQ(DsIdOf(l.GetObject(id)), id);
             EXPECT_TRUE(l.IsPendingDataSource(pendingId));
             EXPECT_EQ(l.RemoveDataSource(pendingId)->GetData(), QStringLiteral("A"));
         }},
        {"a duplicate entering another label drops this label's pending source",
         [](CQVDLabel& l, int, std::unique_ptr<CLabelObj>& dup) {
             const int pendingId = DsIdOf(dup.get());
             CQVDLabel other;
             // The pending source lives in l and not in the label that takes the object, so adding
             // must also clear it from the duplicate's former host.
             other.AddObject(std::move(dup), Constant("C"));
             EXPECT_EQ(l.GetDataSource(pendingId), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQVDLabel label;
        const int id = label.AddObject(Text(), Constant("A"));
        std::unique_ptr<CLabelObj> dup = CObjectFactory::DuplicateLabelObj(label.GetObject(id), &label);
        ASSERT_TRUE(dup);
        c.check(label, id, dup);
    }
}

TEST(LabelOwnership, DuplicateWithoutLabelOrSource) {
    CQVDLabel label;
    const int id = label.AddObject(Text(), Constant("A"));
    auto loose = CObjectFactory::DuplicateLabelObj(label.GetObject(id), nullptr);
    // Without a label there is nowhere to hold a pending source, so the copy comes out unbound.
    EXPECT_EQ(DsIdOf(loose.get()), -1);

    label.RemoveDataSource(id); // the original's source is gone: the copy gets an empty constant
    // The original still carries the id of the removed source. The duplicate does not inherit that
    // dead binding but gets a pending source of its own.
    auto dup = CObjectFactory::DuplicateLabelObj(label.GetObject(id), &label);
    CDataSource* pending = label.GetDataSource(dup.get());
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->GetKind(), kSourceConstant);
    EXPECT_TRUE(pending->GetData().isEmpty());
}

TEST(LabelOwnership, DuplicateOutlivingItsLabelIsSafe) {
    std::unique_ptr<CLabelObj> dup;
    {
        CQVDLabel label;
        const int id = label.AddObject(Text(), Constant("A"));
        dup = CObjectFactory::DuplicateLabelObj(label.GetObject(id), &label);
    }
    // The label's destructor has to clear the host even of duplicates that are not among its
    // objects; otherwise the reset below would call into a destroyed label.
    EXPECT_EQ(dup->GetHost(), nullptr);
    dup.reset();
}

TEST(LabelOwnership, PendingSourcesAreNeitherCopiedNorSaved) {
    CQVDLabel label;
    const int id = label.AddObject(Text(), Constant("A"));
    auto dup = CObjectFactory::DuplicateLabelObj(label.GetObject(id), &label);
    const int pendingId = DsIdOf(dup.get());
    // The duplicate is still alive, so its pending source exists in label. It is left out of the
    // copy, where no object is bound to it.
    CQVDLabel copy(label);
    EXPECT_EQ(copy.GetDataSource(pendingId), nullptr);
    EXPECT_NE(copy.GetDataSource(id), nullptr);
}

TEST(LabelOwnership, DuplicateDataSourceKeepsIdAndName) {
    CQVDLabel label;
    const int id = label.AddDataSource(Constant("v", "Name"));
    auto copy = CObjectFactory::DuplicateDataSource(label.GetDataSource(id));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetID(), id);
    EXPECT_EQ(copy->GetName(), QStringLiteral("Name"));
    EXPECT_EQ(copy->GetHost(), nullptr);
    EXPECT_EQ(CObjectFactory::DuplicateDataSource(nullptr), nullptr);
}

// ---- layout, layers, identity, copies ----

TEST(LabelOwnership, SetLayoutCopiesAndKeepsTheScreenPosition) {
    CQVDLabel label;
    label.SetScreenPos(QPoint(14400, -14400));
    CLabelLayout layout;
    layout.SetNumAcrossDown(3, 10);
    layout.SetPosition(QPoint(5, 5));
    label.SetLayout(&layout);
    EXPECT_EQ(label.GetLayout().GetNumAcrossDown(), QSize(3, 10));
    EXPECT_EQ(label.GetScreenPos(), QPoint(14400, -14400));
    layout.SetNumAcrossDown(1, 1); // the label has its own copy
    EXPECT_EQ(label.GetLayout().GetNumAcrossDown(), QSize(3, 10));
    // GetLayout gives a reference to the label's own layout, so this runs the layout's assignment
    // instead of SetLayout, and the position has to be kept on that path as well.
    label.GetLayout() = layout; // assigning keeps the position too
    EXPECT_EQ(label.GetLayout().GetNumAcrossDown(), QSize(1, 1));
    EXPECT_EQ(label.GetScreenPos(), QPoint(14400, -14400));
    label.SetLayout(nullptr);
    EXPECT_EQ(label.GetLayout().GetNumAcrossDown(), QSize(1, 1));
}

TEST(LabelOwnership, ObjectsOnRemovedLayersMoveToTheMaster) {
    CQVDLabel label;
    const int layer = label.GetLayers().AddLayer();
    auto t = Text();
    t->SetLayerID(layer);
    const int id = label.AddObject(std::move(t), -1);
    // The edit works on a copy of the layers, so objects stay on their layer until the result is
    // assigned back; that assignment moves those whose layer is gone.
    CLayers edited = label.GetLayers();
    edited.RemoveLayer(layer);
    EXPECT_EQ(label.GetObject(id)->GetLayerID(), layer);
    label.GetLayers() = edited;
    EXPECT_EQ(label.GetObject(id)->GetLayerID(), 0);
}

TEST(LabelOwnership, IdentityIsPerInstance) {
    CQVDLabel a;
    EXPECT_EQ(a.GetIdentity().size(), 16);
    CQVDLabel b(a);
    EXPECT_NE(a.GetIdentity(), b.GetIdentity());
    const QByteArray before = b.GetIdentity();
    // Assignment brings over the contents but not the identity, so b keeps the 16 bytes it had.
    b = a;
    EXPECT_EQ(b.GetIdentity(), before);
    a.ResetContents();
    EXPECT_NE(a.GetIdentity(), b.GetIdentity());
}

TEST(LabelOwnership, CopiesAreDeepAndKeepIds) {
    CQVDLabel label;
    const int id = label.AddObject(Text(), Constant("A"));
    label.AddPage();
    CQVDLabel copy(label);
    ASSERT_NE(copy.GetObject(id), nullptr);
    EXPECT_NE(copy.GetObject(id), label.GetObject(id));
    EXPECT_NE(copy.GetDataSource(id), label.GetDataSource(id));
    EXPECT_EQ(copy.GetNumPages(), 2);
    copy.GetDataSource(id)->SetData("changed");
    EXPECT_EQ(label.GetDataSource(id)->GetData(), QStringLiteral("A"));
    // Both allocate the same next id: the counter is copied.
    EXPECT_EQ(copy.AllocateId(), label.AllocateId());

    CQVDLabel assigned;
    // This object has id 1, just like the one in label, so the size check shows that the old
    // contents are replaced and not merged.
    assigned.AddObject(Text(), -1);
    assigned = label;
    EXPECT_EQ(assigned.GetAllLabelObjs().size(), 1u);
    // Copied objects must name the label that now holds them as host, not the one they were copied
    // from.
    EXPECT_EQ(assigned.GetObject(id)->GetHost(), &assigned);
}

TEST(LabelOwnership, ResetContentsEmptiesTheLabel) {
    CQVDLabel label;
    label.AddObject(Text(), Constant("A"));
    label.AddPage();
    label.SetDescription("d", "a", "pw", "");
    label.GetLayers().AddLayer();
    label.GetDataSources()->Add(std::make_unique<TDataSource>("n", "DSN=x"));
    label.ResetContents(true);
    EXPECT_TRUE(label.GetAllLabelObjs().empty());
    EXPECT_TRUE(label.GetAllDataSources().empty());
    EXPECT_EQ(label.GetNumPages(), 1);
    EXPECT_FALSE(label.HasEditPassword());
    // The added layer is gone but two remain, so a reset brings back a starting set and not an
    // empty list.
    EXPECT_EQ(label.GetLayers().GetCount(), 2);
    EXPECT_EQ(label.GetDataSources()->GetCount(), 0);
    // The id counter starts again as well, which works only because no object or source is left
    // with an old id.
    EXPECT_EQ(label.AllocateId(), 1);
}

// ---- pages ----

TEST(LabelPages, AddDeleteMoveKeepObjectsAndMarkup) {
    CQVDLabel label;
    for (int i = 1; i < 4; ++i)
        label.AddPage();
    std::vector<int> ids;
    for (int p = 0; p < 4; ++p) {
        label.SetCurPage(p);
        // Markup is stored for the current page, so each page gets its own letter, which can be
        // followed through the moves.
        label.SetMarkupData(QByteArray(1, char('a' + p)));
        ids.push_back(label.AddObject(Text(), -1));
    }
    EXPECT_EQ(label.SetCurPage(9), 3); // returns the previous page; clamps
    EXPECT_EQ(label.GetCurPage(), 3);

    // Move page 3 before page 1: order a d b c.
    EXPECT_EQ(label.MovePage(3, 1), 1);
    EXPECT_EQ(label.GetObject(ids[3])->GetPage(), 1);
    EXPECT_EQ(label.GetObject(ids[1])->GetPage(), 2);
    EXPECT_EQ(label.GetCurPage(), 1); // the current page follows
    EXPECT_EQ(label.GetMarkupData(), QByteArray("d"));
    // And back (undo): page 1 to stand before old index 4.
    EXPECT_EQ(label.MovePage(1, 4), 3);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(label.GetObject(ids[size_t(p)])->GetPage(), p);
    // With four pages, sources run from 0 to 3 and insertion points from 0 to 4, so each call is
    // just out of range.
    EXPECT_EQ(label.MovePage(4, 0), -1);
    EXPECT_EQ(label.MovePage(0, 5), -1);

    auto removed = label.DeletePage(1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->GetID(), ids[1]);
    // The removed object keeps its old page number, which tells an undo where it belongs, while
    // objects on later pages move down by one.
    EXPECT_EQ(removed[0]->GetPage(), 1);
    EXPECT_EQ(label.GetNumPages(), 3);
    EXPECT_EQ(label.GetObject(ids[2])->GetPage(), 1);
    label.SetCurPage(1);
    EXPECT_EQ(label.GetMarkupData(), QByteArray("c"));
    EXPECT_TRUE(label.DeletePage(7).empty());
    // Pages a, c and d remain, so two deletions leave d, which still has an object. The empty
    // result below therefore means a refusal and not a page without objects.
    label.DeletePage(0);
    label.DeletePage(0);
    EXPECT_EQ(label.GetNumPages(), 1);
    EXPECT_TRUE(label.DeletePage(0).empty()); // the last page stays
    EXPECT_EQ(label.AddPage(), 1);
}

TEST(LabelZOrder, FrontAndBackRenumber) {
    CQVDLabel label;
    std::vector<CLabelObj*> objs;
    for (int i = 0; i < 4; ++i)
        objs.push_back(label.GetObject(label.AddObject(Text(), -1)));
    // The order of the list does not count: objs[0] stays below objs[1], as it was on the label.
    label.BringToFront({objs[1], objs[0]});
    EXPECT_EQ(label.GetAllLabelObjs(), (std::vector<CLabelObj*>{objs[2], objs[3], objs[0], objs[1]}));
    label.PushToBack({objs[3]});
    EXPECT_EQ(label.GetAllLabelObjs(), (std::vector<CLabelObj*>{objs[3], objs[2], objs[0], objs[1]}));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(label.GetAllLabelObjs()[i]->GetZ(), int(i + 1));
    // An object that the label does not hold is skipped, and the order stays as it was.
    CText stranger;
    label.BringToFront({&stranger});
    EXPECT_EQ(label.GetAllLabelObjs().front(), objs[3]);
}

TEST(LabelZOrder, OneStepPassesTheNextObjectOfTheSamePage) {
    // Objects 0..4 bottom to top; object 4 stands on another page between 1 and 2 in the order.
    struct Case {
        const char* what;
        bool forward;
        std::vector<int> moved;
        std::vector<int> order; // bottom to top afterwards
    };
    // Page 0 has objects 0 to 3 at indexes 0, 1, 3 and 4. Moves only exchange objects among these
    // places, so object 4 stays at index 2. Forward {0, 1} lets object 2 drop below both: the four
    // places then hold 2, 0, 1, 3, and the whole order is 2, 0, 4, 1, 3.
    const std::vector<Case> cases = {
        {"forward one", true, {0}, {1, 0, 4, 2, 3}},
        {"forward a run together", true, {0, 1}, {2, 0, 4, 1, 3}},
        {"forward at the top stays", true, {3}, {0, 1, 4, 2, 3}},
        {"forward two apart", true, {0, 2}, {1, 0, 4, 3, 2}},
        {"backward one", false, {3}, {0, 1, 4, 3, 2}},
        {"backward past the other page's object", false, {2}, {0, 2, 4, 1, 3}},
        {"backward at the bottom stays", false, {0}, {0, 1, 4, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQVDLabel label;
        std::vector<CLabelObj*> objs;
        for (int i = 0; i < 5; ++i)
            objs.push_back(label.GetObject(label.AddObject(Text(), -1)));
        objs[4]->SetPage(1);
        // From 0, 1, 2, 3, 4, raising object 2 gives 0, 1, 3, 4, 2, and raising object 3 then
        // gives the order the cases start from.
        label.BringToFront({objs[2]});
        label.BringToFront({objs[3]}); // order 0, 1, 4, 2, 3
        std::vector<CLabelObj*> moved;
        for (int i : c.moved)
            moved.push_back(objs[size_t(i)]);
        if (c.forward)
            label.BringForward(moved);
        else
            label.SendBackward(moved);
        std::vector<CLabelObj*> expected;
        for (int i : c.order)
            expected.push_back(objs[size_t(i)]);
        EXPECT_EQ(label.GetAllLabelObjs(), expected);
    }
}

TEST(LabelDescription, PasswordsAreHashedAndComparedWithoutCase) {
    CQVDLabel label;
    label.SetDescription("Shelf label", "Ann", "Edit", "");
    QString d, a, e, p;
    label.GetDescription(d, a, e, p);
    EXPECT_EQ(d, QStringLiteral("Shelf label"));
    EXPECT_EQ(a, QStringLiteral("Ann"));
    EXPECT_NE(e, QStringLiteral("Edit"));
    EXPECT_TRUE(p.isEmpty());
    EXPECT_TRUE(label.CheckEditPassword("EDIT"));
    EXPECT_FALSE(label.CheckEditPassword("edit2"));
    EXPECT_FALSE(label.HasPrintPassword());
    // SetDescription has to recognise a stored form; taking it for a newly typed password would
    // convert it a second time, and the check below would fail.
    label.SetDescription(d, a, e, p); // the verifier passes through unchanged
    EXPECT_TRUE(label.CheckEditPassword("edit"));
}

TEST(LabelConnections, ServerConnectionAndKdwSources) {
    CQVDLabel label;
    EXPECT_EQ(label.GetOrvaneConnection()->GetGroupTypeId(), -1);
    EXPECT_FALSE(label.HasOrvaneKDWDatasource());
    label.GetDataSources()->Add(std::make_unique<TDataSource>("db", "DSN=x"));
    // The plain DSN entry comes first and is passed over, so the search does not stop at the first
    // source, and the matching string is returned whole.
    label.GetDataSources()->Add(std::make_unique<TDataSource>("kdw", "Service=Labels;GroupTypeId=2"));
    EXPECT_TRUE(label.HasOrvaneKDWDatasource());
    EXPECT_EQ(label.GetOrvaneKDWDatasourceConnString(), QStringLiteral("Service=Labels;GroupTypeId=2"));
}

TEST(ObjectFactory, KindsAndUnknownKinds) {
    auto text = CObjectFactory::CreateLabelObj(kKindText);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetKind(), kKindText);
    // AddObject reads this page and z as unset, so an object fresh from the factory goes to the
    // current page and on top.
    EXPECT_EQ(text->GetID(), 0);
    EXPECT_EQ(text->GetPage(), -1);
    EXPECT_EQ(text->GetZ(), 0);
    // A kind the factory cannot build gives null, so callers have to check the result before using
    // it.
    for (quint16 kind : {quint16(0x0300), quint16(0x0400), quint16(0x0405), quint16(0x0700), quint16(0x0101),
                         quint16(0x0310), quint16(0)})
        EXPECT_EQ(CObjectFactory::CreateLabelObj(kind), nullptr) << std::hex << kind;
    for (int kind : {0, 2, 6, 10, -1})
        EXPECT_EQ(CObjectFactory::CreateDataSource(kind), nullptr) << kind;
    auto constant = CObjectFactory::CreateDataSource(kSourceConstant);
    ASSERT_TRUE(constant);
    // Id and name are filled in when a label takes the source, so the factory leaves both unset.
    EXPECT_EQ(constant->GetID(), 0);
    EXPECT_TRUE(constant->GetName().isEmpty());
}

} // namespace
