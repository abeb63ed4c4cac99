// Every kind of undo record: make the change the record stands for, undo it, and the label must be
// exactly as it was (objects with all their properties, ids, z order, pages, data sources, layout).
// The same changes dropped instead of undone must free what the records keep and leave the label alone.

#include "UndoSample.h"
#include "tests/support/LabelFingerprint.h"

#include "inkmark/Inkmark.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoAddPage.h"
#include "view/undo/TUndoDSOp.h"
#include "view/undo/TUndoDelete.h"
#include "view/undo/TUndoDeletePage.h"
#include "view/undo/TUndoGroup.h"
#include "view/undo/TUndoLblFormat.h"
#include "view/undo/TUndoMarkupOp.h"
#include "view/undo/TUndoMovePage.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoPush.h"
#include "view/undo/TUndoStack.h"
#include "view/undo/TUndoUngroup.h"

#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using testsupport::Fingerprint;
using undotest::UndoSample;

namespace {

using Change = std::function<std::unique_ptr<TUndoOp>(UndoSample&)>;

// One row of the table. Calling change both makes the edit and returns the record that reverses
// it, so the same row serves the undo, the discard and the stack test.
struct UndoCase {
    const char* name;
    Change change;
    // Undoing makes this page current (-1: the current page stays).
    int currentPageAfterUndo = -1;
};

// The label gives up the object and the record becomes its owner. Unlike DeleteWithSources, this
// does not take the object's data source out of the label.
std::unique_ptr<TUndoOp> DeleteObject(UndoSample& s, int id) {
    return std::make_unique<TUndoDelete>(s.label.RemoveObject(id), "Delete");
}

// What the selection's Delete does: the sources go out of the label with their objects.
std::unique_ptr<TUndoOp> DeleteWithSources(UndoSample& s, std::initializer_list<int> ids) {
    // The sources are collected before anything is removed, because they are looked up through
    // objects that are still in the label. Objects without a source, such as the rectangle, are
    // skipped.
    std::vector<CDataSource*> sources;
    for (int id : ids)
        if (CDataSource* ds = s.label.GetDataSource(s.label.GetObject(id))) sources.push_back(ds);
    auto op = std::make_unique<TUndoMultiOp>("Delete");
    // This record is made while the sources are still in the label. It is also added first, and
    // parts are undone in the order they were added, so the sources are back before the objects
    // that refer to them.
    op->Add(std::make_unique<TUndoDSOp>(sources, QString()));
    for (int id : ids) {
        std::unique_ptr<CLabelObj> removed = s.label.RemoveObject(id);
        // The source id is read from the removed object, so this has to come before the move on
        // the next line empties the pointer.
        if (auto* data = dynamic_cast<CDataObject*>(removed.get())) s.label.RemoveDataSource(data->GetDataSourceId());
        op->Add(std::make_unique<TUndoDelete>(std::move(removed), QString()));
    }
    return op;
}

// Dissolves a group the way Ungroup does: the members become top-level objects with new ids.
std::unique_ptr<TUndoUngroup> Ungroup(UndoSample& s, int groupId, std::vector<int>* idsAfter = nullptr) {
    std::unique_ptr<CLabelObj> removed = s.label.RemoveObject(groupId);
    auto* group = dynamic_cast<CGroupedObject*>(removed.get());
    // The z position is read now because the group object dies at the end of this function. The
    // record gets only ids and this number, so undo has to build a group from them.
    const int z = group->GetZ();
    std::vector<int> inside, after;
    for (std::unique_ptr<CLabelObj>& member : group->ReleaseMembers()) {
        // The old id is noted before AddObject gives the member a new one. Both lists grow
        // together, so inside[i] and after[i] are the same object before and after.
        inside.push_back(member->GetID());
        // The source argument depends on the member: a data object keeps the source it already
        // has, a group passes 0, and a plain shape passes -1. In the sample's outer group, the
        // inner group passes 0 and the text passes its own source id.
        int ds = -1;
        if (auto* data = dynamic_cast<CDataObject*>(member.get())) ds = data->GetDataSourceId();
        if (dynamic_cast<CGroupedObject*>(member.get())) ds = 0;
        after.push_back(s.label.AddObject(std::move(member), ds));
    }
    if (idsAfter) *idsAfter = after;
    return std::make_unique<TUndoUngroup>(groupId, inside, after, QString(), z);
}

void Press(QWidget* w, QEvent::Type type, QPointF at) {
    // For a release, Qt reports the buttons still held afterwards, so the left button must no
    // longer be among them.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, Qt::LeftButton, buttons, Qt::NoModifier);
    Inkmark::HandleMessage(w, &event);
}

// The view window of the markup cases; each test makes its own.
QWidget* g_markupWindow = nullptr;

// The table's functions receive only the sample, so the window reaches them through this global.
// It is read at the time of the call because the table is built before a test has made its window.
QWidget* MarkupWindow() {
    return g_markupWindow;
}

// Stores the window's drawing in the label and then loads that of the new page. The drawing must
// be stored before SetCurPage, or the old page's marks would be filed under the new page. On entry
// the window must show the label's current page.
void SwitchPage(CQVDLabel& label, QWidget* w, int page) {
    QByteArray data;
    Inkmark::GetFileData(w, data);
    label.SetMarkupData(data);
    label.SetCurPage(page);
    Inkmark::SetFileData(w, label.GetMarkupData());
}

// Records that keep an earlier state are built before the change, and records that name a result
// by id or page are built after it. Swapping the two steps in a row would make the record hold the
// wrong state.
const UndoCase kCases[] = {
    {"AddText",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         const int id = s.Add(kKindText, 10, -10, 0, "new");
         return std::make_unique<TUndoAdd>(id, "Add Text");
     }},
    {"AddShape",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         return std::make_unique<TUndoAdd>(s.Add(quint16(kKindShape) | kShapeEllipse, 10, -10, 0), "Add Shape");
     }},
    {"AddDuplicateOfGroup",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(s.label.GetObject(s.group), &s.label);
         copy->SetPosition(3000, -3000);
         auto op = std::make_unique<TUndoMultiOp>("Duplication");
         op->Add(std::make_unique<TUndoAdd>(s.label.AddObject(std::move(copy), 0), QString()));
         return op;
     }},
    {"DeleteText", [](UndoSample& s) { return DeleteObject(s, s.text); }},
    {"DeleteGroupWithInnerGroup", [](UndoSample& s) { return DeleteObject(s, s.group); }},
    {"DeleteWithSources",
     [](UndoSample& s) {
         // The rectangle has no data source, so the case mixes objects that have one with an
         // object that has none.
         return DeleteWithSources(s, {s.text, s.barcode, s.rect});
     }},
    {"PropertiesOfShape",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = TUndoProps::Snapshot(s.label.GetObject(s.rect), s.label, "Resize");
         CLabelObj* obj = s.label.GetObject(s.rect);
         obj->SetPosition(2000, -900);
         obj->SetSize(1440, -720);
         obj->SetRotation(30.0f);
         obj->SetHideAtPrint(true);
         obj->SetLayerID(2);
         return op;
     }},
    {"PropertiesOfTextAndItsSource",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = TUndoProps::Snapshot(s.label.GetObject(s.text), s.label, "Properties");
         s.label.GetObject(s.text)->SetPosition(50, -60);
         CDataSource* ds = s.label.GetDataSource(s.label.GetObject(s.text));
         ds->SetData("changed"); // the name stays: formulas and links read the field by it
         return op;
     }},
    {"PropertiesWhereTheSheetReplacedObjectAndSource",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = TUndoProps::Snapshot(s.label.GetObject(s.barcode), s.label, "Properties");
         const int dsId = dynamic_cast<CDataObject*>(s.label.GetObject(s.barcode))->GetDataSourceId();
         std::unique_ptr<CDataSource> serial = CObjectFactory::CreateDataSource(kSourceSerialNumber);
         // The new source takes over the old one's name, so only its class and contents differ for
         // whatever reads the field by name.
         serial->SetName(s.label.GetDataSource(dsId)->GetName());
         s.label.ReplaceDataSource(dsId, std::move(serial));
         // The bar code turns from Code 128 into Code 39 under the same id. Undo therefore has to
         // bring back an object of the other kind, and cannot just write old values into the one
         // it finds.
         s.label.ReplaceObject(s.barcode, UndoSample::Make(quint16(kKindBarCode) | kCode39, 1, -1));
         return op;
     }},
    {"PropertiesOfGroupMember",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = TUndoProps::Snapshot(s.label.GetObject(s.groupText), s.label, "Properties");
         s.label.GetDataSource(s.label.GetObject(s.groupText))->SetData("member changed");
         s.label.GetObject(s.groupText)->SetRotation(90.0f);
         return op;
     }},
    {"PropertiesOfAGroupAndItsMembersSources",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         // A group's snapshot carries copies of its members' sources: undo gives the members their sources
         // back under the ids the label knows them by.
         auto op = TUndoProps::Snapshot(s.label.GetObject(s.group), s.label, "Move");
         s.label.GetObject(s.group)->SetPosition(4000, -4000);
         s.label.GetDataSource(s.label.GetObject(s.groupText))->SetData("member changed");
         return op;
     }},
    {"ThreePropertiesInOneStep",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoMultiOp>("Object Alignment");
         for (int id : {s.text, s.barcode, s.rect}) {
             // Each object is recorded just before it is moved itself. Moving one of them first
             // and recording it later would save the position 0, 0 as the old one.
             op->Add(TUndoProps::Snapshot(s.label.GetObject(id), s.label));
             s.label.GetObject(id)->SetPosition(0, 0);
         }
         return op;
     }},
    {"Grouping",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         return std::make_unique<TUndoGroup>(s.Group({s.text, s.rect, s.barcode}), "Grouping");
     }},
    {"Ungrouping", [](UndoSample& s) -> std::unique_ptr<TUndoOp> { return Ungroup(s, s.group); }},
    {"UngroupAllOfNestedGroups",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoMultiOp>("Ungrouping");
         std::vector<int> after;
         // The outer group has to be dissolved first, since only that gives the inner group the
         // top-level id found in after.front(). Its record is held back here and added second.
         std::unique_ptr<TUndoOp> outer = Ungroup(s, s.group, &after);
         // The inner group (the outer group's first member) is a top-level object now; its record comes
         // first, so that undoing rebuilds it before the outer group looks for it.
         op->Add(Ungroup(s, after.front()));
         op->Add(std::move(outer));
         return op;
     }},
    {"PushToBack",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoPush>(s.label, "Push To Back");
         s.label.PushToBack({s.label.GetObject(s.rect), s.label.GetObject(s.group)});
         return op;
     }},
    {"BringToFront",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoPush>(s.label, "Bring To Front");
         s.label.BringToFront({s.label.GetObject(s.text)});
         return op;
     }},
    {"NewPage",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         return std::make_unique<TUndoAddPage>(uint32_t(s.label.AddPage()), "New Page");
     }},
    {"PasteOntoANewPage",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoMultiOp>("Paste ");
         const int page = s.label.AddPage();
         // The pasted object's record is added before the page's, so undo takes the object away
         // first and then removes a page that is empty again.
         op->Add(std::make_unique<TUndoAdd>(s.Add(kKindText, 5, -5, page, "pasted"), QString()));
         op->Add(std::make_unique<TUndoAddPage>(uint32_t(page), QString()));
         return op;
     }},
    {"DeletePage",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoMultiOp>("Delete Page");
         // The page record goes first so that undo has page 1 back before the text that lies on it
         // returns.
         op->Add(std::make_unique<TUndoDeletePage>(1u, QString()));
         // The text is taken out before DeletePage runs, so the record owns it and the page is
         // already empty when it goes.
         op->Add(DeleteObject(s, s.page1Text));
         s.label.DeletePage(1);
         return op;
     },
     1},
    {"MovePageTowardsTheFront",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         const int moved = s.label.MovePage(5, 2);
         return std::make_unique<TUndoMovePage>(5u, uint32_t(moved), "Move Page");
     }},
    {"MovePageTowardsTheBack",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         // With pages 0 to 5, a target of 6 lies past the last page. The record is therefore given
         // the position MovePage returns and not the one that was asked for.
         const int moved = s.label.MovePage(2, 6);
         return std::make_unique<TUndoMovePage>(2u, uint32_t(moved), "Move Page");
     }},
    {"DataSources",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoDSOp>(s.label.GetAllDataSources(), "Merge File Info");
         for (CDataSource* ds : s.label.GetAllDataSources()) {
             ds->SetName(ds->GetName() + "X");
             ds->SetData("merged");
         }
         const int dsId = dynamic_cast<CDataObject*>(s.label.GetObject(s.page5Text))->GetDataSourceId();
         // Besides the new names and data, one source is replaced by another class under the same
         // id, so undo has to restore the source itself and not only its values.
         s.label.ReplaceDataSource(dsId, CObjectFactory::CreateDataSource(kSourceDateTime));
         return op;
     }},
    {"LabelFormatWithPageRecords",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         auto op = std::make_unique<TUndoMultiOp>("Label Formatting");
         // The record gets its own copy of the old layout before SetLayout runs. The changes below
         // are made on a second copy and reach the label in one call.
         op->Add(std::make_unique<TUndoLblFormat>(std::make_unique<CLabelLayout>(s.label.GetLayout()), QString()));
         CLabelLayout changed = s.label.GetLayout();
         changed.SetPageSize(QSize(5000, 7000));
         changed.SetLabelSize(2000, 1000);
         // The numbers fit together: two labels across take 4000 of the page's 5000, and five down
         // take 5000 of its 7000.
         changed.SetNumAcrossDown(2, 5);
         changed.SetLayoutName("changed");
         s.label.SetLayout(&changed);
         op->Add(std::make_unique<TUndoAddPage>(uint32_t(s.label.AddPage()), QString()));
         return op;
     }},
    {"MarkupOnAnotherPage",
     [](UndoSample& s) -> std::unique_ptr<TUndoOp> {
         QWidget* w = MarkupWindow();
         // The window is first loaded with the current page's markup, so that it is in step with
         // the label when SwitchPage stores it back.
         Inkmark::SetFileData(w, s.label.GetMarkupData());
         Inkmark::SetCurTool(Inkmark::kPenTool);
         SwitchPage(s.label, w, 2);
         Press(w, QEvent::MouseButtonPress, {10, 10});
         Press(w, QEvent::MouseMove, {40, 30});
         Press(w, QEvent::MouseButtonRelease, {60, 30});
         // The tool is set without naming a window, so it is put back here to keep the pen from
         // carrying over into later tests.
         Inkmark::SetCurTool(Inkmark::kNoTool);
         auto op = std::make_unique<TUndoMarkupOp>(w, "Add Markup", 2);
         // Going back to page 0 files the stroke in the label under page 2. The record must then
         // undo it on a page the window is not showing.
         SwitchPage(s.label, w, 0);
         return op;
     }},
};

class UndoRecord : public ::testing::TestWithParam<UndoCase> {
protected:
    void SetUp() override { g_markupWindow = window.get(); }
    // The window is a member and outlives TearDown, so the global is cleared before the widget it
    // points to is destroyed.
    void TearDown() override { g_markupWindow = nullptr; }
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
};

TEST_P(UndoRecord, UndoGivesBackTheLabelAsItWas) {
    UndoSample s;
    const std::vector<std::string> before = Fingerprint(s.label);
    std::unique_ptr<TUndoOp> op = GetParam().change(s);
    ASSERT_TRUE(op);
    // Guards against a row whose change has no effect, for which the final comparison would pass
    // without undo doing anything.
    ASSERT_NE(Fingerprint(s.label), before) << "the change changed nothing";
    const int current = s.label.GetCurPage();
    op->Undo(s.label);
    // The record is destroyed before the comparison, so its destructor is covered too and must not
    // touch the restored label.
    op.reset();
    const int expectedPage = GetParam().currentPageAfterUndo;
    // A row with -1 expects the page that was current after the change, while DeletePage expects
    // page 1.
    EXPECT_EQ(s.label.GetCurPage(), expectedPage >= 0 ? expectedPage : current);
    // The page has been checked on its own above and is set back here, so that a page switched by
    // undo does not count as a difference in the label.
    s.label.SetCurPage(current);
    EXPECT_EQ(Fingerprint(s.label), before);
}

TEST_P(UndoRecord, DiscardFreesWhatTheRecordKeepsAndLeavesTheLabel) {
    UndoSample s;
    std::unique_ptr<TUndoOp> op = GetParam().change(s);
    ASSERT_TRUE(op);
    // The state to keep is the one after the change, since discarding drops the way back and not
    // the change itself.
    const std::vector<std::string> changed = Fingerprint(s.label);
    op->Discard();
    op.reset();
    EXPECT_EQ(Fingerprint(s.label), changed);
}

TEST_P(UndoRecord, ClearingTheStackFreesTheRecord) {
    UndoSample s;
    TUndoStack stack;
    // The stack takes over the record, so Clear is the one to free it and the test keeps no
    // pointer to it.
    stack.Push(GetParam().change(s));
    const std::vector<std::string> changed = Fingerprint(s.label);
    stack.Clear();
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(Fingerprint(s.label), changed);
}

// The row names become part of the test names, so each must be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Kinds, UndoRecord, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

} // namespace

namespace {

TEST(UndoMarkupOp, ARecordThatOutlivesItsWindowUndoesNothing) {
    UndoSample s;
    auto window = std::make_unique<QWidget>();
    Inkmark::SetCurTool(Inkmark::kPenTool);
    Press(window.get(), QEvent::MouseButtonPress, {10, 10});
    Press(window.get(), QEvent::MouseButtonRelease, {30, 10});
    Inkmark::SetCurTool(Inkmark::kNoTool);
    TUndoMarkupOp op(window.get(), "Add Markup", 3);
    // Destroys the widget while the record still refers to it. Undo then has to notice that the
    // window is gone and leave the label as it is.
    window.reset();
    const std::vector<std::string> before = Fingerprint(s.label);
    op.Undo(s.label);
    EXPECT_EQ(Fingerprint(s.label), before);
}

} // namespace
