// Default properties of new objects: the prototypes edited on the read-only property sheet. OK changes
// what the next object of the kind gets, Cancel changes nothing, and neither touches the label, its undo
// stack or the document's modified state.

#include "CreateFixture.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CLocationPageBase.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "properties/barcode/BarCodeSampleData.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"
#include "tests/support/LabelFingerprint.h"
#include "view/CQuorviID32View.h"

namespace {

using createtest::CreateTest;
using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::LabelWindow;
using testsupport::Store;

// Compares prototypes by their stored bytes and makes objects from them without opening a sheet,
// so the scripted sheet handler serves only the default-properties commands.
class DefaultProperties : public CreateTest {
protected:
    // The prototype and its source as they would be saved with the document.
    std::pair<QByteArray, QByteArray> Prototype(int kind) {
        // A kind may have no default data source. It then yields an empty byte array, so that two
        // snapshots still compare equal.
        const CDataSource* source = window.Doc().GetDefaultDataSource(kind);
        return {Store(window.Doc().GetDefaultObject(kind)), source ? Store(source) : QByteArray()};
    }
    // Creates as a click does, unsized and with the editor turned off, so what the object carries
    // comes from its prototype and not from an answer on a sheet.
    CLabelObj* Click(int toolId) {
        tool = toolId;
        QRect rect(50, 50, 100, 100);
        window.View().ClientRectToLabel(rect);
        fw::Rect points{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
        return window.View().CreateFromRect(points, false, false);
    }

    LabelWindow window;
    ModalScript script;
};

TEST_F(DefaultProperties, ANewSymbologyOnOkIsWhatTheNextBarCodeGets) {
    window.Doc().SetModifiedFlag(false);
    const std::vector<std::string> label = testsupport::Fingerprint(window.Doc().GetLabel());
    QString shownData;
    script.On<CObjPropSheet>([&](DialogDriver& d) {
        CObjPropSheet& sheet = d.Dialog<CObjPropSheet>();
        EXPECT_TRUE(sheet.IsReadOnly());
        CPropInterface* page = sheet.GetPage(0);
        // Read before ReplaceBarCodes, so it is the value the sheet showed when it opened. The
        // prototype's own source is checked to be empty after OK, so this text must not be written
        // back to it.
        shownData = page->GetLabel()->GetDataSource(page->GetObjects().front())->GetData();
        page->ReplaceBarCodes(kCode128);
        return d.Press(fw::IDOK);
    });
    // A null CmdUI runs the command; the sheet opens and is answered inside this call, so
    // shownData is filled when it returns.
    window.View().OnCmdMsg(38986, nullptr, {});
    EXPECT_EQ(shownData, fw::Str(30));
    EXPECT_TRUE(dynamic_cast<CCode128*>(window.Doc().GetDefaultObject(kKindBarCode)));
    EXPECT_TRUE(window.Doc().GetDefaultDataSource(kKindBarCode)->GetData().isEmpty());
    EXPECT_EQ(testsupport::Fingerprint(window.Doc().GetLabel()), label);
    EXPECT_TRUE(window.View().undoStack.IsEmpty());
    EXPECT_FALSE(window.Doc().IsModified());

    CLabelObj* made = Click(ID_TOOL_BARCODE);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(dynamic_cast<CCode128*>(made));
    // The prototype's source stays empty; the new bar code shows its symbology's sample.
    EXPECT_EQ(window.Doc().GetLabel().GetDataSource(made)->GetData(), BarCodeSampleData(kCode128));
}

TEST_F(DefaultProperties, OkChangesTheNextObjectCancelLeavesThePrototypeAsItWas) {
    struct Case {
        const char* name;
        int command;
        // For a shape this is the kind combined with the shape's own value, since the shapes share
        // one kind.
        int kind;
        int tool;
    };
    const Case cases[] = {
        {"rectangle", 38989, int(kKindShape) | int(kShapeRectangle), ID_TOOL_RECTANGLE},
        {"text", 38985, kKindText, ID_TOOL_TEXT},
        {"picture", 38988, kKindPicture, ID_TOOL_PICTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.Doc().SetModifiedFlag(false);
        window.View().undoStack.Clear();
        // Taken before either answer, so that the comparison after Cancel covers the stored
        // prototype and its source and not just the box that was ticked.
        const auto before = Prototype(c.kind);
        // The handler holds this by reference, so one script serves both runs: the first ends with
        // Cancel, and changing the value below makes the second end with OK.
        int answer = fw::IDCANCEL;
        script.On<CObjPropSheet>([&](DialogDriver& d) {
            // The kind's page with the hide-during-print box, wherever the kind's sheet puts it.
            auto& sheet = d.Dialog<CObjPropSheet>();
            int location = 0;
            for (; location < sheet.GetPageCount(); ++location) {
                EXPECT_TRUE(sheet.SetActivePage(location));
                if (sheet.GetPage(location)->GetDlgItem(CLocationPageBase::IDC_HIDE_DURING_PRINT)) break;
            }
            // The loop ran to the end without finding the box. The sheet is still closed with
            // Cancel so that the command can return, and the failure is recorded.
            if (location == sheet.GetPageCount()) {
                ADD_FAILURE() << "no page holds the hide-during-print box";
                return d.Press(fw::IDCANCEL);
            }
            DialogDriver page(*sheet.GetPage(location));
            // The box is ticked in both runs, so Cancel has a real change to discard.
            page.SetCheck(CLocationPageBase::IDC_HIDE_DURING_PRINT, 1);
            return d.Press(answer);
        });
        window.View().OnCmdMsg(c.command, nullptr, {});
        EXPECT_EQ(Prototype(c.kind), before);

        answer = fw::IDOK;
        window.View().OnCmdMsg(c.command, nullptr, {});
        EXPECT_TRUE(window.Doc().GetDefaultObject(c.kind)->GetHideAtPrint());
        EXPECT_TRUE(window.View().undoStack.IsEmpty());
        EXPECT_FALSE(window.Doc().IsModified());
        // The object is made after OK, so it shows that the changed prototype is used and not
        // merely stored.
        CLabelObj* made = Click(c.tool);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->GetHideAtPrint());
    }
}

} // namespace
