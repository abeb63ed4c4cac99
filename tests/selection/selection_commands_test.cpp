// The selection's commands: each records one undo step that puts the label back exactly as it was.

#include "tests/support/LabelFixture.h"
#include "view/selection/TSelectList.h"

#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CText.h"
#include "view/undo/TUndoGroup.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::AddData;
using testsupport::AddShape;
using testsupport::Capture;

// Pop hands over ownership, so the record is gone from the stack and destroyed once it has been
// undone. A failed ASSERT_TRUE here ends only this helper; the calling test goes on to its next
// check.
void UndoNewest(TUndoStack& undo, CQVDLabel& label) {
    std::unique_ptr<TUndoOp> record = undo.Pop();
    ASSERT_TRUE(record);
    record->Undo(label);
}

// The label starts with two plain shapes (a, c) and two objects with data (b, x), so one fixture
// serves the commands for objects in general and those for text.
class SelectionCommandsTest : public ::testing::Test {
public:
    // Adds to whatever the label already holds. A test that calls it again for a fresh start has
    // to reset the label first, and must read a, b, c and x afterwards because they are assigned
    // anew.
    void SetUp() override {
        a = AddShape(label, kShapeRectangle, 0, 0, 1440, 1440);
        b = AddData(label, kKindText, "bee", 2000, -100);
        c = AddShape(label, kShapeEllipse, 4000, 0, 1440, 720);
        x = AddData(label, testsupport::BarCode(kCode128), "X1", 100, -3000);
    }
    // Sorted, so a comparison does not depend on the stacking order. Expected lists must therefore
    // be written in ascending id order, with a new group's id after those of the objects made
    // before it.
    std::vector<int> TopLevelIds() const {
        std::vector<int> ids;
        for (const CLabelObj* object : label.GetAllLabelObjs())
            ids.push_back(object->GetID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Declared before the selection and the undo stack, so it is destroyed after both of them.
    CQVDLabel label;
    CLabelObj* a = nullptr;
    CLabelObj* b = nullptr;
    CLabelObj* c = nullptr;
    CLabelObj* x = nullptr;
    TSelectList selection;
    TUndoStack undo;
};

TEST_F(SelectionCommandsTest, EveryCommandIsOneUndoStepThatRestoresTheLabelExactly) {
    struct Case {
        const char* what;
        std::function<void(SelectionCommandsTest&)> run;
        // Members rather than objects, because SetUp runs again for each case and the objects'
        // addresses are known only then.
        std::vector<CLabelObj * SelectionCommandsTest::*> selected;
    };
    using T = SelectionCommandsTest;
    // Font style gets b alone: SetFontStyle pushes one record for each text, as
    // FontStyleCodesAndChanges checks, so two texts would break the single-step check below.
    const Case cases[] = {
        {"bring to front", [](T& t) { t.selection.BringToFront(t.label, &t.undo); }, {&T::a, &T::b}},
        {"push to back", [](T& t) { t.selection.PushToBack(t.label, &t.undo); }, {&T::c}},
        {"replication", [](T& t) { t.selection.SetReplication(2, &t.undo, t.label); }, {&T::a, &T::b}},
        {"layer", [](T& t) { t.selection.SetLayer(4, &t.undo, t.label); }, {&T::b, &T::c}},
        {"delete", [](T& t) { t.selection.Delete(t.label, &t.undo); }, {&T::b, &T::x}},
        {"font style", [](T& t) { t.selection.SetFontStyle(2, &t.undo, t.label); }, {&T::b}},
        {"text alignment", [](T& t) { t.selection.SetTextAlignment(1, &t.undo, t.label); }, {&T::b, &T::x}},
        {"font face",
         [](T& t) {
             LogFont face;
             face.faceName = QStringLiteral("Courier New");
             t.selection.SetFontFace(face, &t.undo, t.label);
         },
         {&T::b, &T::x}},
    };
    for (const Case& test : cases) {
        // Without the reset, SetUp would add its four objects on top of those the previous case
        // left.
        label.ResetContents();
        SetUp();
        std::vector<CLabelObj*> selected;
        for (auto member : test.selected)
            selected.push_back(this->*member);
        selection.SelectList(selected);
        const testsupport::LabelState before = Capture(label);
        test.run(*this);
        // A command that did nothing would pass the restore check below, so a change is required
        // first.
        EXPECT_NE(Capture(label), before) << test.what << " changed nothing";
        // The count is exact because UndoNewest takes each earlier case's record off the same
        // stack.
        ASSERT_EQ(undo.GetCount(), 1) << test.what;
        UndoNewest(undo, label);
        EXPECT_EQ(Capture(label), before) << test.what;
        // Empties the selection before the next round resets the label, so no pointer from this
        // case is carried over.
        selection.RemoveAll();
    }
}

// Group takes no undo stack and returns the new group's id, 0 meaning failure. The caller pushes
// the TUndoGroup record with that id, and undoing it must dissolve the group again.
TEST_F(SelectionCommandsTest, GroupIsUndoneByTheCallersGroupRecord) {
    const testsupport::LabelState before = Capture(label);
    selection.SelectList({a, b});
    const int id = selection.Group(label);
    ASSERT_NE(id, 0);
    undo.Push(std::make_unique<TUndoGroup>(id, QStringLiteral("Grouping")));
    ASSERT_EQ(selection.GetCount(), 1);
    auto* group = dynamic_cast<CGroupedObject*>(selection.GetFirst());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetObjects(), (std::vector<CLabelObj*>{a, b}));
    // Grouped objects leave the label's top level: of a, b, c and x only c and x remain, beside
    // the group itself.
    EXPECT_EQ(TopLevelIds(), (std::vector<int>{c->GetID(), x->GetID(), id}));
    UndoNewest(undo, label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(SelectionCommandsTest, AGroupRepeatsAsItsObjectsDidWhenTheyAllRepeatAlike) {
    // The label draws a group by the group's mode: objects on every label stay on every label once grouped.
    a->SetReplication(1, false);
    b->SetReplication(1, false);
    c->SetReplication(3, false);
    selection.SelectList({a, b});
    ASSERT_NE(selection.Group(label), 0);
    EXPECT_EQ(selection.GetFirst()->GetReplication(), 1);
    // Nests the first group, now in mode 1, with c in mode 3. The modes differ, so the outer group
    // falls back to 0.
    selection.SelectList({selection.GetFirst(), c});
    ASSERT_NE(selection.Group(label), 0);
    EXPECT_EQ(selection.GetFirst()->GetReplication(), 0); // mixed modes: a single label
}

// Both commands are run on the same nested label, and each must return to the grouped state with a
// single undo.
TEST_F(SelectionCommandsTest, UngroupDissolvesOneLevelAndUngroupAllEveryLevel) {
    // G = [a, H = [b, c]], and x beside it.
    selection.SelectList({b, c});
    const int h = selection.Group(label);
    // Group leaves the new group as the selection, so the first selected object is H.
    CLabelObj* hObject = selection.GetFirst();
    selection.SelectList({a, hObject});
    const int g = selection.Group(label);
    // Taken after both groupings, because the undo steps below lead back to the nested groups and
    // not to the loose objects.
    const testsupport::LabelState grouped = Capture(label);
    ASSERT_EQ(TopLevelIds(), (std::vector<int>{x->GetID(), g}));
    const int aId = a->GetID();

    selection.SelectList({label.GetObject(g), x});
    selection.Ungroup(label, &undo);
    ASSERT_EQ(selection.GetCount(), 3);
    // G was selected before x, yet x comes first afterwards: objects that were no group stay
    // selected ahead of the members set free, here a and H.
    EXPECT_EQ(selection.GetObjects()[0], x);
    EXPECT_EQ(selection.GetObjects()[1]->GetID(), aId);
    EXPECT_EQ(selection.GetObjects()[2]->GetID(), h);
    EXPECT_TRUE(dynamic_cast<CGroupedObject*>(selection.GetObjects()[2]));
    EXPECT_EQ(label.GetObject(g), nullptr);
    ASSERT_EQ(undo.GetCount(), 1);
    UndoNewest(undo, label);
    EXPECT_EQ(Capture(label), grouped);

    // G is fetched again by its id, since Ungroup removed the earlier object from the label and
    // the undo brought it back.
    selection.SelectList({label.GetObject(g), label.GetObject(x->GetID())});
    selection.UngroupAll(label, &undo);
    // Both levels dissolve at once, leaving a, b, c and x selected; a single record has to rebuild
    // G and H together.
    EXPECT_EQ(selection.GetCount(), 4);
    for (CLabelObj* object : selection.GetObjects())
        EXPECT_FALSE(dynamic_cast<CGroupedObject*>(object));
    EXPECT_EQ(label.GetAllLabelObjs().size(), 4u);
    EXPECT_EQ(label.GetObject(h), nullptr);
    ASSERT_EQ(undo.GetCount(), 1);
    UndoNewest(undo, label);
    EXPECT_EQ(Capture(label), grouped);

    // Without a group in the selection neither records a step.
    selection.SelectList({label.GetObject(x->GetID())});
    // The earlier records were popped by UndoNewest, so a count of 0 shows that neither call
    // pushed anything.
    selection.Ungroup(label, &undo);
    selection.UngroupAll(label, &undo);
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_EQ(Capture(label), grouped);
}

TEST_F(SelectionCommandsTest, DeleteWithoutAnUndoStackFreesTheObjects) {
    selection.SelectList({a, c});
    // Read before the delete, because a must not be used once its object has been freed.
    const int aId = a->GetID();
    selection.Delete(label, nullptr);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(label.GetObject(aId), nullptr);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 2u);
}

// A text whose constant source feeds a merge field of another text, and a formula.
class LinkedDeleteTest : public SelectionCommandsTest {
protected:
    // Both dependent sources refer to b's source by id only. That makes deleting b a case where
    // links break, which the plain fixture does not have.
    void SetUp() override {
        SelectionCommandsTest::SetUp();
        const int fed = label.GetDataSource(b)->GetID();
        auto merge = CObjectFactory::CreateDataSource(kSourceLink);
        CMultiSource::tagFIELDINFO field;
        field.id = fed;
        static_cast<CMultiSource&>(*merge).SetFields({field});
        merged = testsupport::Add(label, kKindText, std::move(merge));
        // The source was moved into the label, so it is looked up there again through its object.
        mergeSource = static_cast<CMultiSource*>(label.GetDataSource(merged));

        auto formula = CObjectFactory::CreateDataSource(kSourceFormula);
        auto& f = static_cast<CFormulaDS&>(*formula);
        // arg fills both places with the same id: for id 5 the expression is {5} & "x" & {5}. One
        // operand entry covers both references.
        f.SetExpression(QStringLiteral("{%1} & \"x\" & {%1}").arg(fed));
        CFormulaDS::tagOPERANDINFO operand;
        operand.id = fed;
        operand.fieldName = QStringLiteral("Bee");
        f.SetOperands({operand});
        computed = testsupport::Add(label, kKindText, std::move(formula));
        formulaSource = static_cast<CFormulaDS*>(label.GetDataSource(computed));
    }
    CLabelObj* merged = nullptr;
    CMultiSource* mergeSource = nullptr;
    CLabelObj* computed = nullptr;
    CFormulaDS* formulaSource = nullptr;
};

TEST_F(LinkedDeleteTest, NoKeepsEverything) {
    ASSERT_TRUE(mergeSource);
    ASSERT_TRUE(formulaSource);
    const testsupport::LabelState before = Capture(label);
    fw::test::MessageScript ms;
    // The box is answered with No, so Delete has to stop before it changes anything: same label,
    // no undo record and b still selected.
    ms.Expect(57702).Answer(fw::IDNO);
    selection.SelectList({b});
    selection.Delete(label, &undo);
    EXPECT_EQ(Capture(label), before);
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{b}));
}

TEST_F(LinkedDeleteTest, YesBreaksTheLinksAndOneUndoRestoresThem) {
    const testsupport::LabelState before = Capture(label);
    // The ids are kept because the sources are looked up afresh after the delete and not reached
    // through the old pointers.
    const int mergeId = mergeSource->GetID();
    const int formulaId = formulaSource->GetID();
    fw::test::MessageScript ms;
    ms.Expect(57702).Answer(fw::IDYES);
    selection.SelectList({b});
    selection.Delete(label, &undo);
    auto* merge = dynamic_cast<CMultiSource*>(label.GetDataSource(mergeId));
    auto* formula = dynamic_cast<CFormulaDS*>(label.GetDataSource(formulaId));
    ASSERT_TRUE(merge);
    ASSERT_TRUE(formula);
    EXPECT_EQ(merge->GetNumFields(), 0);
    EXPECT_EQ(merge->GetData(), QStringLiteral("<< LINK BROKEN >>"));
    EXPECT_TRUE(formula->GetOperands().empty());
    // Each reference to the deleted source becomes a quoted literal, so the expression keeps its
    // shape; the "x" between them is untouched.
    EXPECT_EQ(formula->GetExpression(), QStringLiteral("\"<< LINK BROKEN >>\" & \"x\" & \"<< LINK BROKEN >>\""));
    // One record covers the deleted object and the changes to both dependent sources.
    ASSERT_EQ(undo.GetCount(), 1);
    UndoNewest(undo, label);
    EXPECT_EQ(Capture(label), before);
}

// b still feeds the merge field and the formula, but it is deleted as part of a group, and then no
// question is put. The single undo record is Delete's, as Group pushes none.
TEST_F(LinkedDeleteTest, ASelectedGroupIsNeverAsked) {
    selection.SelectList({b, c});
    selection.Group(label);
    fw::test::MessageScript ms; // any box would fail the test
    selection.Delete(label, &undo);
    EXPECT_TRUE(ms.Shown().empty());
    EXPECT_EQ(undo.GetCount(), 1);
}

TEST(PropertiesSnapshot, KeepsTheDataSourceOnlyForASingleObject) {
    for (int count : {1, 2}) {
        CQVDLabel label;
        std::vector<CLabelObj*> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(AddData(label, kKindText, "old", 0, 0));
        // The caller owns the returned snapshot. It must be taken before the changes, and it holds
        // one operation for each object.
        std::unique_ptr<TUndoMultiOp> snapshot(TSelectList::CreatePropertiesUndo(texts, label));
        ASSERT_EQ(snapshot->GetCount(), count);
        for (CLabelObj* text : texts) {
            label.GetDataSource(text)->SetData(QStringLiteral("new"));
            text->SetLayerID(7);
        }
        snapshot->Undo(label);
        for (const CLabelObj* text : label.GetAllLabelObjs()) {
            EXPECT_EQ(text->GetLayerID(), 0) << count;
            // The layer returns to 0 in both rounds, but the data only in the round with one text;
            // with two texts "new" stays after the undo.
            EXPECT_EQ(label.GetDataSource(text)->GetData(), count == 1 ? QStringLiteral("old") : QStringLiteral("new"))
                << count;
        }
    }
}

// The code sums up bold and italic over the selection, telling "all" from "mixed": 6 is mixed
// bold, 7 mixed bold with all italic, 9 all bold with mixed italic, 13 both mixed. Change 2
// switches bold and 1 italic: a mixed style is set on all texts, one that all have is removed.
TEST(SelectionFormatting, FontStyleCodesAndChanges) {
    struct Case {
        std::vector<std::pair<int, int>> weightItalic;
        int code;
        int change;
        std::vector<std::pair<int, int>> after;
    };
    const Case cases[] = {
        {{{700, 0}, {400, 0}, {400, 0}}, 6, 2, {{700, 0}, {700, 0}, {700, 0}}},
        {{{700, 1}, {400, 1}}, 7, 1, {{700, 0}, {400, 0}}},
        {{{700, 1}, {700, 0}}, 9, 2, {{400, 1}, {400, 0}}},
        {{{700, 1}, {400, 0}}, 13, 1, {{700, 1}, {400, 1}}},
        {{{400, 1}}, 1, 1, {{400, 0}}},
    };
    for (const Case& test : cases) {
        CQVDLabel label;
        TSelectList selection;
        TUndoStack undo;
        for (auto [weight, italic] : test.weightItalic) {
            auto* text = static_cast<CText*>(AddData(label, kKindText, "t", 0, 0));
            LogFont font = text->GetFont();
            font.weight = weight;
            font.italic = quint8(italic);
            text->SetFont(font);
            // Appends, so the selection's order matches the rows of the case and index i below
            // compares the right text.
            selection.AddList({text});
        }
        EXPECT_EQ(selection.GetCommonFontStyle(), test.code);
        selection.SetFontStyle(test.change, &undo, label);
        EXPECT_EQ(undo.GetCount(), int(test.weightItalic.size())); // one record per text
        for (size_t i = 0; i < test.after.size(); ++i) {
            const LogFont& font = static_cast<CText*>(selection.GetObjects()[i])->GetFont();
            EXPECT_EQ(font.weight, test.after[i].first) << "code " << test.code << " text " << i;
            EXPECT_EQ(font.italic, test.after[i].second) << "code " << test.code << " text " << i;
        }
    }
}

TEST(SelectionFormatting, SizesJustificationAndAlignmentMoves) {
    testsupport::UseScreenResolution();
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    auto* first = static_cast<CText*>(AddData(label, kKindText, "one", 0, 0));
    auto* second = static_cast<CText*>(AddData(label, kKindText, "two", 0, 0));
    selection.SelectList({first, second});
    EXPECT_EQ(selection.SetFontSize(10.5f, &undo, label), 2);
    // Heights are negative and in twips, 20 to a point: 10.5 points give -210, and 12 points -240
    // below.
    EXPECT_EQ(first->GetFont().height, -210);
    EXPECT_EQ(selection.GetCommonFontSize(), QStringLiteral("10.50"));
    EXPECT_EQ(undo.GetCount(), 2);
    // A second selection over the same label changes only the first text, while the outer one
    // still covers both.
    TSelectList one;
    one.Select(first);
    one.SetFontSize(12.0f, &undo, label);
    EXPECT_EQ(first->GetFont().height, -240);
    // The sizes are now 12 and 10.5, and a selection without a common size reports "-1".
    EXPECT_EQ(selection.GetCommonFontSize(), QStringLiteral("-1"));

    LogFont underlined = second->GetFont();
    underlined.underline = 1;
    second->SetFont(underlined);
    // Only the second text is underlined, so the state is neither on nor off but -1 for mixed.
    EXPECT_EQ(selection.GetTextFormatState(4), -1);
    EXPECT_EQ(selection.GetTextFormatState(0), first->GetJustification() == 0 ? 1 : 0);

    // Centring a left-justified, non-wrapped text 1000 twips wide moves it half its width along its rotation.
    struct Case {
        float rotation;
        QPoint moved;
    };
    // Half of 1000 is 500, along x without rotation and along y at 90 degrees. There the expected
    // move is 499, so the check also pins the rounding to whole twips.
    for (const Case& test : {Case{0.0f, {500, 0}}, Case{90.0f, {0, 499}}}) {
        auto* text = static_cast<CText*>(AddData(label, kKindText, "w", 1000, -1000));
        text->SetJustification(0);
        text->SetWordWrapDisabled(true);
        text->SetWordWrapWidth(1000);
        text->SetRotation(test.rotation);
        // Read after the width, wrapping and rotation are set, so the difference measures only
        // what SetTextAlignment moves.
        const QPoint start = text->GetPosition();
        TSelectList single;
        single.Select(text);
        single.SetTextAlignment(1, &undo, label);
        EXPECT_EQ(text->GetJustification(), 1);
        EXPECT_EQ(text->GetPosition() - start, test.moved) << test.rotation;
    }
}

} // namespace
