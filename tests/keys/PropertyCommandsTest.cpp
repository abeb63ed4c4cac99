// The function keys and the per-kind property commands open the object property sheet on the selected
// objects of their kind, and Create Secondary Bar Code adds a linked HIBC secondary as one undo step.

#include "KeysFixture.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"

#include <algorithm>

namespace keystest {
namespace {

using fw::test::DialogDriver;
using Objects = std::vector<CLabelObj*>;

constexpr int kCmdTextProperties = 32788;
constexpr int kCmdRichTextProperties = 57470;
constexpr int kCmdBarCodeProperties = 32837;
constexpr int kCmdShapeProperties = 38832;
constexpr int kCmdImageProperties = 57687;
constexpr int kCmdCreateSecondary = 57698;
constexpr int kCmdSelectSecondary = 57699;
constexpr int kCmdSelectPrimary = 57700;
constexpr int kCmdGroup = 38866;
constexpr int kCmdEditProperties = 38974;

class PropertyCommands : public KeysTest {
protected:
    // Opens what the action opens with a cancelling sheet; the sheet's kind and objects, or kSheetNone.
    template <class Action> PropSheetKind Sheet(Action action, Objects* objects = nullptr) {
        // The script has to be alive while the action runs, because the sheet is opened and
        // answered inside that call.
        fw::test::ModalScript script;
        PropSheetKind kind = kSheetNone;
        script
            .On<CObjPropSheet>([&](DialogDriver& d) {
                auto& sheet = d.Dialog<CObjPropSheet>();
                kind = sheet.GetKind();
                // The objects are copied while the sheet is still open. If no sheet opens, the
                // caller's list stays as it was, which is how the tests recognise an empty result.
                if (objects) *objects = sheet.GetPage(0)->GetObjects();
                return d.Press(fw::IDCANCEL);
            })
            .Optional(); // a command with nothing of its kind opens none
        action();
        return kind;
    }
};

// A key whose kind matches the selected object opens the sheet on that object. With another kind
// selected, or nothing, the sheet still opens, but on defaults: F2 with a text selected gives a
// bar code sheet that does not hold the text.
TEST_F(PropertyCommands, FunctionKeysOpenTheSheetOfTheFirstSelectedObjectsKind) {
    struct Case {
        CLabelObj* selected;
        int key;
        Qt::KeyboardModifiers modifiers;
        PropSheetKind kind;
        bool onSelection; // false: the default properties of the kind (a sheet on a prototype)
    };
    const Case cases[] = {
        {barCode, Qt::Key_F2, Qt::NoModifier, kSheetBarCode, true},
        {text, Qt::Key_F2, Qt::NoModifier, kSheetBarCode, false},
        {text, Qt::Key_F3, Qt::NoModifier, kSheetText, true},
        {barCode, Qt::Key_F3, Qt::NoModifier, kSheetText, false},
        {rectangle, Qt::Key_F4, Qt::NoModifier, kSheetShape, true},
        {rectangle, Qt::Key_F, Qt::ControlModifier, kSheetShape, true},
        {nullptr, Qt::Key_F5, Qt::NoModifier, kSheetPicture, false},
    };
    for (const Case& test : cases) {
        View().selection.Select(test.selected);
        const std::vector<std::string> before = Print();
        Objects objects;
        // The kind is returned by Sheet and the objects come back through the pointer, so one
        // press of the key answers both questions.
        EXPECT_EQ(Sheet([&] { Key(test.key, test.modifiers); }, &objects), test.kind) << test.key;
        if (test.onSelection) {
            EXPECT_EQ(objects, Objects{test.selected}) << test.key;
        } else {
            // The sheet's objects are not compared with a fixed list here; it is enough that the
            // selected object is not among them.
            EXPECT_TRUE(std::find(objects.begin(), objects.end(), test.selected) == objects.end()) << test.key;
        }
        // Cancelling must leave no trace, neither in the label nor as an empty undo step.
        EXPECT_EQ(Print(), before) << test.key;
        EXPECT_EQ(View().undoStack.GetCount(), 0) << test.key;
    }
}

TEST_F(PropertyCommands, EachKindsCommandOpensTheSheetOnItsObjectsAndRestoresTheSelection) {
    struct Case {
        int command;
        PropSheetKind kind;
        Objects objects; // the sheet's objects; empty: disabled and no sheet
    };
    const Case cases[] = {
        {kCmdTextProperties, kSheetText, {text, groupedText}}, // group members count, bar codes do not
        {kCmdBarCodeProperties, kSheetBarCode, {barCode}},
        {kCmdShapeProperties, kSheetShape, {rectangle, groupedEllipse}},
        {kCmdImageProperties, kSheetNone, {}},
        {kCmdRichTextProperties, kSheetNone, {}},
    };
    // The group is selected but its members are not, so groupedText and groupedEllipse can reach a
    // sheet only by the command looking inside the group.
    const Objects selected{text, barCode, rectangle, group};
    for (const Case& test : cases) {
        View().selection.SelectList(selected);
        // One list serves two checks: a command is expected to be enabled exactly when the case
        // names objects for its sheet.
        EXPECT_EQ(IsEnabled(test.command), !test.objects.empty()) << test.command;
        Objects objects;
        EXPECT_EQ(Sheet([&] { Command(test.command); }, &objects), test.kind) << test.command;
        // Both lists are sorted by pointer value because the test does not fix the order in which
        // the sheet holds its objects.
        std::sort(objects.begin(), objects.end());
        Objects expected = test.objects;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(objects, expected) << test.command;
        // The sheet works on a narrower set than the selection. Afterwards the four selected
        // objects must be back, with the group itself and not its members.
        Objects after = View().selection.GetObjects();
        std::sort(after.begin(), after.end());
        Objects all = selected;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(after, all) << test.command;
    }
}

TEST_F(PropertyCommands, EditPropertiesOpensTheSheetOnTheOneSelectedObject) {
    // SetUp leaves nothing selected, so this is the disabled case.
    EXPECT_FALSE(IsEnabled(kCmdEditProperties));
    const struct {
        CLabelObj* selected;
        PropSheetKind kind;
    } cases[] = {{text, kSheetText}, {barCode, kSheetBarCode}, {rectangle, kSheetShape}};
    for (const auto& test : cases) {
        View().selection.Select(test.selected);
        EXPECT_TRUE(IsEnabled(kCmdEditProperties));
        Objects objects;
        EXPECT_EQ(Sheet([&] { Command(kCmdEditProperties); }, &objects), test.kind);
        EXPECT_EQ(objects, Objects{test.selected});
    }
}

// The selection holds a text and a rectangle but the text command is used, so the sheet's change
// reaches the text and the rectangle stays out of it.
TEST_F(PropertyCommands, ASheetConfirmedWithAChangeIsOneUndoStepAndMarksTheDocument) {
    View().selection.SelectList({text, rectangle});
    const std::vector<std::string> before = Print();
    fw::test::ModalScript script;
    script.On<CObjPropSheet>([&](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        // Moves the objects directly, 100 twips to the right, while the sheet is open. This takes
        // the place of editing a field; pressing OK must then record the difference as one undo
        // step.
        for (CLabelObj* object : sheet.GetPage(0)->GetObjects())
            object->SetPosition(object->GetPosition().x() + 100, object->GetPosition().y());
        return d.Press(fw::IDOK);
    });
    Command(kCmdTextProperties);
    EXPECT_TRUE(Doc().IsModified());
    ASSERT_EQ(View().undoStack.GetCount(), 1);
    View().OnEditUndo();
    // Comparing the whole label shows that the undo also left the rectangle and the other objects
    // as they were.
    EXPECT_EQ(Print(), before);
}

TEST_F(PropertyCommands, CreateSecondaryBarCodeIsOneUndoStepAndCancellingTakesItOut) {
    View().selection.Select(text);
    EXPECT_FALSE(IsEnabled(kCmdCreateSecondary)); // no HIBC primary
    View().selection.Select(barCode);
    ASSERT_TRUE(IsEnabled(kCmdCreateSecondary));
    const std::vector<std::string> before = Print();
    const int count = int(Doc().GetLabel().GetAllLabelObjs().size());
    // Cancel comes first because it must leave the label untouched, so the OK round starts from
    // the same label and can be held against the same fingerprint and count.
    for (const int answer : {fw::IDCANCEL, fw::IDOK}) {
        View().selection.Select(barCode);
        fw::test::ModalScript script;
        script.On<CObjPropSheet>([&](DialogDriver& d) { return d.Press(answer); });
        // The new secondary carries no data yet: OK asks, and Ignore keeps it empty.
        if (answer == fw::IDOK)
            script.On<CBCDataErrorDlg>([](DialogDriver& d) {
                EXPECT_EQ(d.Text(CBCDataErrorDlg::IDC_MESSAGE), fw::Str(CBCDataErrorDlg::kFirstErrorText + 5));
                // IDCANCEL is the Ignore answer of this dialog and does not cancel the sheet: the
                // checks below find the new bar code in the label.
                return d.Press(fw::IDCANCEL);
            });
        Command(kCmdCreateSecondary);
        if (answer == fw::IDCANCEL) {
            EXPECT_EQ(Print(), before);
            EXPECT_EQ(View().undoStack.GetCount(), 0);
            EXPECT_FALSE(Doc().IsModified());
            continue;
        }
        ASSERT_EQ(int(Doc().GetLabel().GetAllLabelObjs().size()), count + 1);
        // The command leaves the new bar code selected, which is how the test gets hold of it. The
        // cast gives null if the selected object is not a Code 39.
        const auto* secondary = dynamic_cast<const CCode39*>(View().selection.GetFirst());
        ASSERT_NE(secondary, nullptr);
        EXPECT_EQ(secondary->secondary, 1);
        EXPECT_EQ(secondary->primaryId, barCode->GetID());
        // The secondary is placed one inch to the right of the primary and one inch below it, with
        // y counted upwards: a primary at (200, -600) gives (1640, -2040).
        EXPECT_EQ(secondary->GetPosition(), barCode->GetPosition() + QPoint(1440, -1440));
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(View().undoStack.GetCount(), 1);
        View().OnEditUndo();
        EXPECT_EQ(Print(), before);
    }
    // The same bar code enabled the command at the start of the test, so the restricted access
    // alone makes the difference here.
    Doc().SetRestrictedAccess(true);
    View().selection.Select(barCode);
    EXPECT_FALSE(IsEnabled(kCmdCreateSecondary));
}

TEST_F(PropertyCommands, SelectSecondaryAndSelectPrimaryFollowTheHibcLinkIntoGroups) {
    // A secondary made the way a user makes one.
    View().selection.Select(barCode);
    {
        // The inner block ends the script with the command, so its handlers do not stay in place
        // for the selection commands that follow.
        fw::test::ModalScript script;
        script.On<CObjPropSheet>([](DialogDriver& d) { return d.Press(fw::IDOK); });
        script.On<CBCDataErrorDlg>([](DialogDriver& d) { return d.Press(fw::IDCANCEL); });
        Command(kCmdCreateSecondary);
    }
    auto* secondary = dynamic_cast<CCode39*>(View().selection.GetFirst());
    ASSERT_NE(secondary, nullptr);
    // Without this check a command that left the primary selected would pass the cast above.
    ASSERT_NE(secondary, barCode);

    View().selection.Select(barCode);
    Command(kCmdSelectSecondary);
    // The two commands are run one after the other, each starting from the selection the other
    // left, so the link is followed in both directions.
    EXPECT_EQ(View().selection.GetObjects(), Objects{secondary});
    Command(kCmdSelectPrimary);
    EXPECT_EQ(View().selection.GetObjects(), Objects{barCode});

    // Grouped with the text, the secondary is still found.
    View().selection.SelectList({secondary, text});
    // After this the secondary is a member of a group. The command must still select the secondary
    // itself, not the group around it.
    Command(kCmdGroup);
    View().selection.Select(barCode);
    Command(kCmdSelectSecondary);
    EXPECT_EQ(View().selection.GetObjects(), Objects{secondary});

    // A secondary whose primary is gone selects nothing; a text is no bar code and changes nothing.
    secondary->primaryId = 9999;
    // Works on the secondary, which the previous command left selected.
    Command(kCmdSelectPrimary);
    EXPECT_TRUE(View().selection.IsEmpty());
    View().selection.Select(text);
    Command(kCmdSelectPrimary);
    // An object that is no bar code keeps its selection, whereas the bar code with a broken link
    // above lost its own.
    EXPECT_EQ(View().selection.GetObjects(), Objects{text});
}

} // namespace
} // namespace keystest
