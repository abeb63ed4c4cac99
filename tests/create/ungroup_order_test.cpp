// Undoing an ungroup puts the group back where it was in the stacking order, under the objects that
// were above it.

#include "tests/support/LabelFingerprint.h"
#include "tests/support/LabelFixture.h"

#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

namespace {

// The result follows the order of GetAllLabelObjs, which the test reads as bottom to top, so the
// position of an id in the vector is its place in the stack.
std::vector<int> IdsBottomFirst(const CQVDLabel& label) {
    std::vector<int> ids;
    for (const CLabelObj* object : label.GetAllLabelObjs())
        ids.push_back(object->GetID());
    return ids;
}

TEST(UngroupOrder, UndoPutsTheGroupBackUnderTheObjectsAboveIt) {
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    CLabelObj* a = testsupport::AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    CLabelObj* b = testsupport::AddShape(label, kShapeEllipse, 200, -200, 1440, 720);
    selection.SelectList({a, b});
    const int group = selection.Group(label);
    ASSERT_NE(group, 0);
    // Added after the grouping, so it lies above the group. An undo that merely appended the group
    // would give {above, group} and fail the order check.
    CLabelObj* above = testsupport::AddShape(label, kShapeRoundedRectangle, 100, -100, 720, 720);
    ASSERT_EQ(IdsBottomFirst(label), (std::vector<int>{group, above->GetID()}));
    const std::vector<std::string> before = testsupport::Fingerprint(label);

    // Ungroup works on the selection, so the group is looked up by its id and selected first.
    selection.SelectList({label.GetObject(group)});
    selection.Ungroup(label, &undo);
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(IdsBottomFirst(label), (std::vector<int>{group, above->GetID()}));
    // Equal ids alone would not show a changed member, so the whole label is compared with its
    // state before the ungroup.
    EXPECT_EQ(testsupport::Fingerprint(label), before);
}

} // namespace
