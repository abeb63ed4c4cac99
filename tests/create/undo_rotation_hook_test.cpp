// The program stores the active document's label rotation in every undo record it makes.

#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "document/CQuorviID32Doc.h"
#include "view/undo/TUndoAdd.h"

namespace {

using UndoRotationHook = testsupport::ProgramTest;

TEST_F(UndoRotationHook, NewRecordsCarryTheActiveDocumentsRotation) {
    ASSERT_TRUE(StartProgram());
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(TUndoAdd(1, QString()).GetRotation(), 0.0f);
    doc->RotateLabel(true);
    ASSERT_NE(doc->GetRotation(), 0.0f);
    EXPECT_EQ(TUndoAdd(1, QString()).GetRotation(), doc->GetRotation());

    // Without the main frame nothing is stored, and nothing breaks.
    EndProgram();
    EXPECT_EQ(GetCurrentDocument(), nullptr);
    EXPECT_EQ(TUndoAdd(1, QString()).GetRotation(), 0.0f);
}

} // namespace
