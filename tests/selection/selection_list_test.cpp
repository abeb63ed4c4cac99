// The selection's order, its questions and its context-menu flags.

#include "tests/support/LabelFixture.h"
#include "view/selection/TSelectList.h"

#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::AddData;
using testsupport::AddShape;

// Checks the order in which a selection keeps its objects and the answers it gives about them as a
// whole. The fixture adds three objects with rising z, so a, b, c is the sorted order, and tests
// select them in another order to tell sorting from mere appending. Tests that need other kinds of
// objects build their own label. Grouping replaces the selected objects by their group, and the
// questions about members and menu flags must still see through it.
class SelectionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // z grows with each added object: a is lowest.
        a = AddShape(label, kShapeRectangle, 0, 0, 1440, 1440);
        b = AddShape(label, kShapeRectangle, 2000, 0, 1440, 1440);
        c = AddShape(label, kShapeEllipse, 4000, 0, 1440, 1440);
    }
    CQVDLabel label;
    CLabelObj* a = nullptr;
    CLabelObj* b = nullptr;
    CLabelObj* c = nullptr;
    TSelectList selection;
};

// Adding an object sorts the whole selection by z: c, then a, gives a, c. Removing one only closes
// the gap. Toggling null clears the selection.
TEST_F(SelectionListTest, TogglingInSortsByZAndTogglingOutKeepsTheRestInOrder) {
    selection.Select(c);
    selection.Toggle(a);
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{a, c}));
    selection.Toggle(b);
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{a, b, c}));
    selection.Toggle(b);
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{a, c}));
    selection.Toggle(nullptr);
    EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(SelectionListTest, ToggleListSortsOnlyWhenNothingLeaves) {
    selection.SelectList({c});
    selection.ToggleList({b, a});
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{a, b, c}));

    selection.SelectList({c, b});
    // Toggling b out leaves c, and a is then appended, giving c, a. A sort would have given a, c.
    selection.ToggleList({b, a}); // b leaves, a joins at the end unsorted
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{c, a}));
}

// The comparison answers 0 for equal, 1 when the first object comes first and 2 when it comes
// second. Starting from c, a, b, only c has to move, and a must stay before b since they were
// selected in that order.
TEST_F(SelectionListTest, GetSortedIsAscendingAndKeepsTheOrderOfEqualObjects) {
    selection.SelectList({c, a, b});
    // Order by x, but a and b count as equal.
    const auto byX = [this](CLabelObj* first, CLabelObj* second, void*) {
        const auto key = [this](CLabelObj* o) { return o == c ? 1 : 0; };
        return key(first) == key(second) ? 0 : key(first) < key(second) ? 1 : 2;
    };
    std::vector<CLabelObj*> sorted;
    selection.GetSorted(byX, sorted, nullptr);
    EXPECT_EQ(sorted, (std::vector<CLabelObj*>{a, b, c}));
}

// Objects with mode 0 don't count. If the others agree, their mode is the summary, so 2 and 0 give
// 2. If they differ, the summary is 1, as for 2 and 3. An empty selection gives 0, like one where
// all modes are 0.
TEST(SelectionQuestions, ReplicationSummary) {
    struct Case {
        std::vector<int> modes;
        int summary;
    };
    const Case cases[] = {{{}, 0}, {{2, 3}, 1}, {{2, 0}, 2}, {{0, 3}, 3}, {{0, 1, 2}, 1}, {{0, 0}, 0}};
    for (const Case& test : cases) {
        // A new label and selection for each case, so no object of an earlier case adds its mode.
        CQVDLabel label;
        TSelectList selection;
        for (int mode : test.modes) {
            CLabelObj* object = AddShape(label, kShapeRectangle, 0, 0, 100, 100);
            object->SetReplication(mode);
            selection.AddList({object});
        }
        EXPECT_EQ(selection.GetReplicationSummary(), test.summary) << ::testing::PrintToString(test.modes);
    }
}

// The answer -1 stands both for an empty selection and for objects on different layers, so a
// caller can't tell the two apart by it.
TEST_F(SelectionListTest, CommonLayerAndSelectedMembers) {
    EXPECT_EQ(selection.GetCommonLayer(), -1);
    a->SetLayerID(3);
    b->SetLayerID(3);
    selection.SelectList({a, b});
    EXPECT_EQ(selection.GetCommonLayer(), 3);
    selection.AddList({c});
    EXPECT_EQ(selection.GetCommonLayer(), -1);

    // SelectList replaces what was selected, so c is out before the group is made.
    selection.SelectList({a, b});
    const int id = selection.Group(label);
    ASSERT_NE(id, 0);
    // The selection now holds the group, and IsSelected finds a and b as its members.
    EXPECT_TRUE(selection.IsSelected(a));
    EXPECT_TRUE(selection.IsSelected(b));
    EXPECT_FALSE(selection.IsSelected(c));
}

// IsAllText accepts bar codes although they are not of the class CText. The two questions also
// differ on an empty selection: IsAllKindOf is true, as no object contradicts it, while IsAllText
// is false.
TEST(SelectionQuestions, BarCodesAreTextOnlyForIsAllText) {
    CQVDLabel label;
    TSelectList selection;
    selection.SelectList({AddData(label, testsupport::BarCode(kCode39), "A1", 0, 0),
                          AddData(label, testsupport::BarCode(kCode128), "B2", 0, 0)});
    EXPECT_FALSE(selection.IsAllKindOf(CText::classInfo));
    EXPECT_TRUE(selection.IsAllText());
    EXPECT_TRUE(selection.IsAllKindOf(CBarCode::classInfo));
    selection.RemoveAll();
    EXPECT_FALSE(selection.IsAllText());
    EXPECT_TRUE(selection.IsAllKindOf(CText::classInfo));
}

// Bit 1 is set in every case, even with nothing selected. Each kind present adds its own bit: 2
// text, 4 bar code, 8 shape, 16 picture, 32 rich text. Text with a shape thus gives 1 + 2 + 8 =
// 11.
TEST(SelectionQuestions, ContextMenuFlags) {
    CQVDLabel label;
    CLabelObj* text = AddData(label, kKindText, "t", 0, 0);
    CLabelObj* text2 = AddData(label, kKindText, "u", 0, 0);
    CLabelObj* code = AddData(label, testsupport::BarCode(kCode39), "A", 0, 0);
    CLabelObj* rect = AddShape(label, kShapeRectangle, 0, 0, 100, 100);
    CLabelObj* rich = testsupport::Add(label, kKindRichText, testsupport::Constant("r"));
    CLabelObj* picture = testsupport::Add(label, kKindPicture, testsupport::Constant(""));
    struct Case {
        const char* what;
        std::vector<CLabelObj*> selected;
        int flags;
    };
    const Case cases[] = {
        {"one text", {text}, 1 | 2},
        {"one bar code", {code}, 1 | 4},
        {"one shape", {rect}, 1 | 8},
        {"one picture", {picture}, 1 | 16},
        {"one rich text", {rich}, 1 | 32},
        {"text and shape", {text, rect}, 1 | 2 | 8},
        {"text and bar code", {text, code}, 1 | 2 | 4},
        {"nothing", {}, 1},
    };
    for (const Case& test : cases) {
        TSelectList selection;
        selection.SelectList(test.selected);
        EXPECT_EQ(selection.GetContextMenuFlags(), test.flags) << test.what;
    }
    // A selected group of texts is never all text at the top level: its members' kind is flagged.
    TSelectList grouped;
    grouped.SelectList({text, text2});
    grouped.Group(label);
    EXPECT_EQ(grouped.GetContextMenuFlags(), 1 | 2);

    int shownFlags = 0;
    // The hook is static and captures a local variable by reference. It must be cleared before the
    // test ends, or a later menu would write to a variable that is gone.
    TSelectList::SetContextMenuHook([&](int flags, QPoint, QWidget*) { shownFlags = flags; });
    EXPECT_TRUE(grouped.ShowContextMenu(QPoint(10, 10), nullptr));
    TSelectList::SetContextMenuHook(nullptr);
    EXPECT_EQ(shownFlags, 3);
}

// Moves two objects at once, so the corner is that of their common box. An unchanged width and
// height show that both moved by the same amount and kept their distance.
TEST_F(SelectionListTest, MoveToPutsTheSelectionsCornerOnThePoint) {
    selection.SelectList({a, b});
    const CLabelLayout& layout = label.GetLayout();
    const TwRect before = layout.GetObjScrCoord(selection.GetObjects()).NormalizedYUp();
    // With y growing upwards, top is the larger y, and subtracting 700 moves the objects down.
    const QPoint target(before.left + 500, before.top - 700);
    selection.MoveTo(target, label);
    const TwRect after = layout.GetObjScrCoord(selection.GetObjects()).NormalizedYUp();
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_EQ(after.Height(), before.Height());
    EXPECT_EQ(after.left - before.left, 500);
    EXPECT_EQ(after.top - before.top, -700);
}

} // namespace
