// The creation tools driven by the mouse as a user would: a press, moves and a release on the offscreen
// view with the tool set, then Undo. Every kind comes out of the dragged (or clicked) area and Undo leaves
// the label exactly as it was.

#include "CreateFixture.h"

#include "app/controls/CAutoRichEditCtrl.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "properties/richtext/CRichTextDlg.h"
#include "properties/text/CTextDataPage.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "tests/support/LabelFingerprint.h"
#include "tests/support/MouseInput.h"
#include "view/CQuorviID32View.h"

#include <any>
#include <functional>
#include <string>
#include <typeinfo>

namespace {

using createtest::CreateTest;
using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::LabelWindow;

class CreateWithTheMouse : public CreateTest {
protected:
    void SetUp() override {
        CreateTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WritePicture(Qt::blue));
        script.OnStep("file", [this](const std::any&) -> std::any { return picture; });
        script.On<CObjPropSheet>([this](DialogDriver& d) {
            // The user types a value on the Data page and presses OK.
            CObjPropSheet& sheet = d.Dialog<CObjPropSheet>();
            CLabelObj* edited = sheet.GetPage(0)->GetObjects().front();
            // A rich text's Data page writes its editor's text at OK: the value is typed there.
            if (auto* richPage = dynamic_cast<CRichTextDlg*>(sheet.GetPage(0)))
                richPage->GetEditor()->setPlainText(QStringLiteral("Typed"));
            else if (auto* textPage = dynamic_cast<CTextDataPage*>(sheet.GetPage(0)))
                DialogDriver(*textPage).SetText(CTextDataPage::IDC_VALUE, QStringLiteral("Typed"));
            else if (CDataSource* source = window.Doc().GetLabel().GetDataSource(edited))
                if (source->GetData().isEmpty()) source->SetData(QStringLiteral("Typed"));
            return d.Press(fw::IDOK);
        });
    }

    void Drag(QPoint from, QPoint to) { testsupport::DragWithMouse(window.View(), from, to); }

    // An empty label: every press lands on free space.
    LabelWindow window{QSize(420, 300), nullptr};
    ModalScript script;
};

struct MouseCase {
    const char* name;
    int tool;
    bool click;
    const std::type_info& kind;
    unsigned undoText;
};

TEST_F(CreateWithTheMouse, EachToolMakesItsObjectAndUndoLeavesTheLabelAsBefore) {
    const MouseCase cases[] = {
        {"text, click", ID_TOOL_TEXT, true, typeid(CText), 57441},
        {"text, drag", ID_TOOL_TEXT, false, typeid(CText), 57441},
        {"bar code, click", ID_TOOL_BARCODE, true, typeid(CCode39), 57440},
        {"bar code, drag", ID_TOOL_BARCODE, false, typeid(CCode39), 57440},
        {"rich text, drag", ID_TOOL_RICHTEXT, false, typeid(CRichText), 57442},
        {"picture, click", ID_TOOL_PICTURE, true, typeid(CImage), 57444},
        {"picture, drag", ID_TOOL_PICTURE, false, typeid(CImage), 57444},
        {"line", ID_TOOL_LINE, false, typeid(CLine), 57443},
        {"rectangle", ID_TOOL_RECTANGLE, false, typeid(CRectangle), 57443},
        {"rounded rectangle", ID_TOOL_ROUNDRECT, false, typeid(CRoundedRect), 57443},
        {"ellipse", ID_TOOL_ELLIPSE, false, typeid(COval), 57443},
    };
    CQuorviID32View& view = window.View();
    CQVDLabel& label = window.Doc().GetLabel();
    const QPoint from(120, 90);
    const QPoint to(220, 150);
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = testsupport::Fingerprint(label);
        tool = c.tool;
        Drag(from, c.click ? from : to);

        ASSERT_EQ(label.GetAllLabelObjs().size(), 1u);
        CLabelObj* made = label.GetAllLabelObjs().front();
        EXPECT_EQ(typeid(*made), c.kind);
        EXPECT_EQ(view.selection.GetObjects(), std::vector<CLabelObj*>{made});
        ASSERT_EQ(view.undoStack.GetCount(), 1);
        EXPECT_EQ(view.undoStack.GetTop()->GetDescription(), fw::Str(c.undoText));
        EXPECT_EQ(tool, ID_TOOL_POINTER);
        const QRect pressed = ClientRectToTwips(view, QRect(from, QSize(1, 1)));
        const QRect box = DrawingBox(label, *made);
        if (c.tool == ID_TOOL_PICTURE && c.click) {
            // A clicked picture comes at its own size inside the click's box.
            const QRect clickBox = ClientRectToTwips(view, QRect(from, QSize(101, 101)));
            EXPECT_GE(box.left(), clickBox.left());
            EXPECT_LE(box.right(), clickBox.right());
            EXPECT_LE(box.top(), clickBox.top());
            EXPECT_GE(box.bottom(), clickBox.bottom());
        } else {
            // The object starts where the button went down.
            EXPECT_NEAR(box.left(), pressed.left(), 20);
            EXPECT_NEAR(box.top(), pressed.top(), 20);
        }

        view.OnCmdMsg(57643, nullptr, {});
        EXPECT_EQ(testsupport::Fingerprint(label), before);
        EXPECT_TRUE(view.undoStack.IsEmpty());
    }
}

} // namespace
