// The arrow keys move the selection by the keyboard step (one undo step a press), the keypad's plus and
// minus change that step, and Control with the bracket keys widens and narrows a text as one undo step.

#include "KeysFixture.h"

#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"

namespace keystest {
namespace {

class ArrowAndStepKeys : public KeysTest {};

// Two objects are selected, one of them a group, so the test also shows that a press shifts the
// whole selection by one amount and still records a single undo step.
TEST_F(ArrowAndStepKeys, EachArrowMovesTheSelectionByTheStepAsOneUndoStep) {
    struct Case {
        int key;
        int stepX;
        int stepY;    // hundredths of an inch
        QPoint shift; // twips, y up
    };
    // An inch is 1440 twips, so a step of one hundredth is 14.4 twips: 10 gives 144, 5 gives 72
    // and 25 gives 360. A step of 0 is raised to 1 and gives 14.4, which ends as 14. Unequal X and
    // Y steps show that an arrow uses the step of its own axis.
    const Case cases[] = {
        {Qt::Key_Left, 10, 10, {-144, 0}}, {Qt::Key_Right, 10, 10, {144, 0}}, {Qt::Key_Up, 10, 5, {0, 72}},
        {Qt::Key_Down, 10, 25, {0, -360}}, {Qt::Key_Right, 0, 0, {14, 0}}, // a step below 1 counts as 1
    };
    for (const Case& test : cases) {
        prefs.keyboardStepX = test.stepX;
        prefs.keyboardStepY = test.stepY;
        View().selection.SelectList({text, group});
        // The flag is cleared in each round, or the first move would satisfy the modified check
        // for the later cases.
        Doc().SetModifiedFlag(false);
        const std::vector<std::string> before = Print();
        const QPoint textAt = text->GetPosition();
        const QPoint groupAt = group->GetPosition();
        const int steps = View().undoStack.GetCount();
        Key(test.key);
        EXPECT_EQ(text->GetPosition() - textAt, test.shift) << test.key;
        EXPECT_EQ(group->GetPosition() - groupAt, test.shift) << test.key;
        EXPECT_EQ(View().undoStack.GetCount(), steps + 1) << test.key;
        EXPECT_TRUE(Doc().IsModified()) << test.key;
        // Undo must bring back the full fingerprint, not just the two positions, and it gives the
        // next case the same starting label.
        View().OnEditUndo();
        EXPECT_EQ(Print(), before) << test.key;
    }
}

// Two separate reasons for doing nothing: Control is held with a text selected, then a plain arrow
// comes with nothing selected. Neither may leave an empty undo step behind.
TEST_F(ArrowAndStepKeys, ControlArrowsAndAnEmptySelectionMoveNothing) {
    const std::vector<std::string> before = Print();
    View().selection.Select(text);
    Key(Qt::Key_Left, Qt::ControlModifier);
    View().selection.Select(nullptr);
    Key(Qt::Key_Left);
    EXPECT_EQ(Print(), before);
    EXPECT_EQ(View().undoStack.GetCount(), 0);
}

TEST_F(ArrowAndStepKeys, KeypadPlusAndMinusChangeBothStepsAndKeepThemAtLeastOne) {
    struct Case {
        int key;
        int start;
        int presses;
        int after;
    };
    // A press changes the step by 2: three plus presses take 10 to 16 and two minus presses take
    // it to 6. From 2, one minus would reach 0 and is held at 1, and from 1 further presses stay
    // at 1.
    const Case cases[] = {
        {Qt::Key_Plus, 10, 3, 16},
        {Qt::Key_Minus, 10, 2, 6},
        {Qt::Key_Minus, 2, 1, 1},
        {Qt::Key_Minus, 1, 3, 1},
    };
    for (const Case& test : cases) {
        prefs.keyboardStepX = test.start;
        prefs.keyboardStepY = test.start;
        // KeypadModifier is how Qt marks a key of the numeric keypad; the test passes it so that
        // the view sees the keypad's plus and minus.
        for (int i = 0; i < test.presses; ++i)
            Key(test.key, Qt::KeypadModifier);
        EXPECT_EQ(prefs.keyboardStepX, test.after) << test.key << ' ' << test.start;
        EXPECT_EQ(prefs.keyboardStepY, test.after) << test.key << ' ' << test.start;
    }
}

TEST_F(ArrowAndStepKeys, EachBracketKeyIsOneUndoStepAndMarksTheDocument) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int width;   // font width after the key, twips
        int spacing; // character spacing after the key, twips
    };
    // Control with ] changes the font width and leaves the spacing at 0; adding Shift changes the
    // spacing and leaves the width at 0. The 20 twips of spacing are one point.
    const Case cases[] = {
        {Qt::Key_BracketRight, Qt::ControlModifier, 40, 0},
        {Qt::Key_BracketRight, Qt::ControlModifier | Qt::ShiftModifier, 0, 20},
        {Qt::Key_BracketLeft, Qt::ControlModifier | Qt::ShiftModifier, 0, 20}, // from 0: condensed by a point
    };
    // Undo puts a copy back under the same id, so the text is fetched again for each case.
    const int textId = text->GetID();
    auto current = [&] { return Doc().GetLabel().GetObject(textId); };
    for (const Case& test : cases) {
        View().selection.Select(current());
        // This reference is read before the undo below and must not be used after it, when the
        // label holds another object under the id.
        auto& font = dynamic_cast<CText&>(*current());
        Doc().SetModifiedFlag(false);
        const std::vector<std::string> before = Print();
        Key(test.key, test.modifiers);
        EXPECT_EQ(font.GetFont().width, test.width) << test.key;
        EXPECT_EQ(font.GetCharSpacing(), test.spacing) << test.key;
        // The count is compared with 1 rather than with an earlier count because each round ends
        // by undoing its step, which the last check of the loop confirms.
        EXPECT_EQ(View().undoStack.GetCount(), 1) << test.key;
        EXPECT_TRUE(Doc().IsModified()) << test.key;
        View().OnEditUndo();
        EXPECT_EQ(Print(), before) << test.key;
        EXPECT_EQ(View().undoStack.GetCount(), 0);
    }
    // Control+[ on a width of 0 changes nothing and records nothing.
    Doc().SetModifiedFlag(false);
    // The undo of the last case has put the width back to 0, so narrowing has nothing to take away
    // here.
    View().selection.Select(current());
    Key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(View().undoStack.GetCount(), 0);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ArrowAndStepKeys, APrintOnlyDocumentRefusesMovesBracketsAndFunctionKeys) {
    // Access is restricted before the first key, with the undo stack empty and the modified flag
    // off, so the checks at the end cover the whole run.
    Doc().SetRestrictedAccess(true);
    fw::test::ModalScript script;
    int sheets = 0;
    script
        .On<CObjPropSheet>([&](fw::test::DialogDriver& d) {
            // An unexpected sheet is counted and cancelled, so it shows up in the count at the end
            // instead of holding the test in a modal loop.
            ++sheets;
            return d.Press(fw::IDCANCEL);
        })
        .Optional(); // counts sheets that must not open
    const std::vector<std::string> before = Print();
    const struct {
        CLabelObj* selected;
        int key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {text, Qt::Key_Left, Qt::NoModifier},
        {group, Qt::Key_Down, Qt::NoModifier},
        {text, Qt::Key_BracketRight, Qt::ControlModifier},
        {text, Qt::Key_F3, Qt::NoModifier},
        {barCode, Qt::Key_F2, Qt::NoModifier},
        {rectangle, Qt::Key_F4, Qt::NoModifier},
        {nullptr, Qt::Key_F5, Qt::NoModifier},
        {rectangle, Qt::Key_F, Qt::ControlModifier},
    };
    // The list mixes keys that would edit the label with keys that would open a property sheet.
    // The fingerprint is compared after each key, so a failure names the key that changed
    // something.
    for (const auto& test : cases) {
        View().selection.Select(test.selected);
        Key(test.key, test.modifiers);
        EXPECT_EQ(Print(), before) << test.key;
    }
    EXPECT_EQ(sheets, 0);
    EXPECT_EQ(View().undoStack.GetCount(), 0);
    EXPECT_FALSE(Doc().IsModified());
}

} // namespace
} // namespace keystest
