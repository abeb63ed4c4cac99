// Objects made with the creation tools on an offscreen label view: where they land, what the undo stack
// and the selection hold afterwards, the editor that opens on a new data object, and Undo taking every
// kind back to exactly the label there was before.

#include "CreateFixture.h"

#include "app/controls/CAutoRichEditCtrl.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/docview/file_prompt.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "properties/barcode/BarCodeSampleData.h"
#include "properties/richtext/CRichTextDlg.h"
#include "properties/text/CTextDataPage.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "tests/support/LabelFingerprint.h"
#include "view/CQuorviID32View.h"
#include "wizards/richtext/TRichTextWizard.h"

#include <any>
#include <functional>
#include <string>

namespace {

using createtest::CreateTest;
using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::LabelWindow;

// The sheet as a user who typed a value on the Data page and pressed OK.
int TypeValueAndPressOk(CObjPropSheet& sheet, DialogDriver& d, CQVDLabel& label) {
    // front() needs the page to hold at least one object. The pointer is used only in the last
    // branch, where no text editor is found and the value goes straight into the object's data
    // source.
    CLabelObj* edited = sheet.GetPage(0)->GetObjects().front();
    // A rich text's Data page writes its editor's text at OK: the value is typed there.
    if (auto* richPage = dynamic_cast<CRichTextDlg*>(sheet.GetPage(0)))
        richPage->GetEditor()->setPlainText(QStringLiteral("Typed"));
    else if (auto* textPage = dynamic_cast<CTextDataPage*>(sheet.GetPage(0)))
        DialogDriver(*textPage).SetText(CTextDataPage::IDC_VALUE, QStringLiteral("Typed"));
    else if (CDataSource* source = label.GetDataSource(edited))
        source->SetData(QStringLiteral("Typed"));
    return d.Press(fw::IDOK);
}

// Draws through the view's creation calls with scripted answers in place of the modal dialogs. The
// file prompt returns fileAnswer and the property sheet runs sheetAnswer; both are read when the
// dialog comes up, so a test sets them before it draws and reads the two counters afterwards.
class CreateTools : public CreateTest {
protected:
    void SetUp() override {
        CreateTest::SetUp();
        // An ASSERT inside WritePicture returns only from that helper, so this wrapper is what
        // stops SetUp when the picture could not be written.
        ASSERT_NO_FATAL_FAILURE(WritePicture(Qt::red));
        // Answers for every test, so optional: a test that expects the file dialog or the sheet counts them.
        script
            .OnStep("file",
                    [this](const std::any& request) -> std::any {
                        // any_cast throws std::bad_any_cast when the request holds another type,
                        // so this checks the kind of request as well as that it is for opening.
                        EXPECT_TRUE(std::any_cast<fw::FilePromptRequest>(request).open);
                        ++fileDialogs;
                        return fileAnswer;
                    })
            .Optional();
        script
            .On<CObjPropSheet>([this](DialogDriver& d) {
                ++sheets;
                return sheetAnswer(d.Dialog<CObjPropSheet>(), d);
            })
            .Optional();
    }

    // Converts the client rectangle to label coordinates and creates from it. Passing sized as
    // false stands for a click, where the rectangle is not the size the user asked for. The far
    // edges are left + width and top + height because QRect::right() and bottom() are one less: a
    // rectangle at 60 with width 90 ends at 150, while right() gives 149.
    CLabelObj* Drag(QRect client, bool sized = true, bool runEditor = true) {
        QRect rect = client;
        window.View().ClientRectToLabel(rect);
        fw::Rect points{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
        return window.View().CreateFromRect(points, sized, runEditor);
    }
    // Both points are copies converted in place. They go in as two ends rather than as a
    // rectangle, so the direction of the line is kept.
    CLabelObj* Line(QPoint from, QPoint to) {
        window.View().ClientToLabel(from);
        window.View().ClientToLabel(to);
        return window.View().CreateFromLine(from, to, true);
    }
    CQVDLabel& Label() { return window.Doc().GetLabel(); }

    LabelWindow window;
    ModalScript script;
    // Null until a test sets it, and an empty answer counts as a cancelled prompt. A test that
    // wants a picture made must assign a path first.
    QString fileAnswer;
    int fileDialogs = 0;
    int sheets = 0;
    // By default the sheet gets a value and OK, so a new data object is kept. Tests that need
    // Cancel, an empty value or the wizard button replace this function before drawing.
    std::function<int(CObjPropSheet&, DialogDriver&)> sheetAnswer = [this](CObjPropSheet& s, DialogDriver& d) {
        return TypeValueAndPressOk(s, d, Label());
    };
};

struct ToolCase {
    const char* name;
    int tool;
    bool line;
    // A dynamic_cast also accepts derived classes, so the text case rules out bar codes and the
    // rectangle case rules out rounded rectangles explicitly.
    std::function<bool(const CLabelObj*)> isKind;
    unsigned undoText;
    bool editor; // a data object: the property sheet opens on it
};

TEST_F(CreateTools, EachToolMakesItsObjectAndUndoLeavesTheLabelAsBefore) {
    fileAnswer = picture;
    const ToolCase cases[] = {
        {"text", ID_TOOL_TEXT, false,
         [](const CLabelObj* o) { return dynamic_cast<const CText*>(o) && !dynamic_cast<const CBarCode*>(o); }, 57441,
         true},
        {"bar code", ID_TOOL_BARCODE, false,
         [](const CLabelObj* o) { return dynamic_cast<const CBarCode*>(o) != nullptr; }, 57440, true},
        {"rich text", ID_TOOL_RICHTEXT, false,
         [](const CLabelObj* o) { return dynamic_cast<const CRichText*>(o) != nullptr; }, 57442, true},
        {"picture", ID_TOOL_PICTURE, false,
         [](const CLabelObj* o) { return dynamic_cast<const CImage*>(o) != nullptr; }, 57444, true},
        {"line", ID_TOOL_LINE, true, [](const CLabelObj* o) { return dynamic_cast<const CLine*>(o) != nullptr; }, 57443,
         false},
        {"rectangle", ID_TOOL_RECTANGLE, false,
         [](const CLabelObj* o) { return dynamic_cast<const CRectangle*>(o) && !dynamic_cast<const CRoundedRect*>(o); },
         57443, false},
        {"rounded rectangle", ID_TOOL_ROUNDRECT, false,
         [](const CLabelObj* o) { return dynamic_cast<const CRoundedRect*>(o) != nullptr; }, 57443, false},
        {"ellipse", ID_TOOL_ELLIPSE, false, [](const CLabelObj* o) { return dynamic_cast<const COval*>(o) != nullptr; },
         57443, false},
    };
    const QRect client(60, 40, 90, 50);
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in every round, since the flag set by the previous tool would otherwise satisfy
        // the IsModified check below without this tool having done anything.
        window.Doc().SetModifiedFlag(false);
        const std::vector<std::string> before = testsupport::Fingerprint(Label());
        const size_t objectsBefore = Label().GetAllLabelObjs().size();
        // The script and its counters live for the whole test, so they start again from zero for
        // each tool.
        sheets = fileDialogs = 0;
        // Set again in each round because the creation before it has put the tool back to the
        // pointer.
        tool = c.tool;

        CLabelObj* made =
            c.line ? Line(client.topLeft(), QPoint(client.x() + client.width(), client.y() + client.height()))
                   : Drag(client);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.isKind(made));
        EXPECT_EQ(Label().GetObject(made->GetID()), made);
        EXPECT_EQ(Label().GetAllLabelObjs().size(), objectsBefore + 1);
        EXPECT_EQ(sheets, c.editor ? 1 : 0);
        EXPECT_EQ(fileDialogs, c.tool == ID_TOOL_PICTURE ? 1 : 0);
        EXPECT_EQ(window.View().selection.GetObjects(), std::vector<CLabelObj*>{made});
        // Fatal on failure because the next line reads the top step. One step is expected for data
        // objects too, although the sheet has also been confirmed on them.
        ASSERT_EQ(window.View().undoStack.GetCount(), 1);
        EXPECT_EQ(window.View().undoStack.GetTop()->GetDescription(), fw::Str(c.undoText));
        EXPECT_TRUE(window.Doc().IsModified());
        EXPECT_EQ(tool, ID_TOOL_POINTER);
        EXPECT_EQ(made->GetPage(), Label().GetCurPage());

        // Shapes, lines and pictures fill the dragged rectangle; the others start at its top-left corner.
        const QRect expected = ClientRectToTwips(window.View(), client);
        const QRect box = DrawingBox(Label(), *made);
        // The near corner may be off by 2 twips, a tenth of a point. The far corner below is
        // allowed 20 twips, one point.
        EXPECT_NEAR(box.left(), expected.left(), 2);
        EXPECT_NEAR(box.top(), expected.top(), 2);
        // A bar code is held to the far corner as well; the two text tools alone are left out.
        if (c.tool != ID_TOOL_TEXT && c.tool != ID_TOOL_RICHTEXT) {
            EXPECT_NEAR(box.right(), expected.right(), 20);
            EXPECT_NEAR(box.bottom(), expected.bottom(), 20);
        }

        // Undo takes the object out of the label, so every check that reads made has to stand
        // before it.
        window.View().OnEditUndo();
        EXPECT_EQ(testsupport::Fingerprint(Label()), before);
        EXPECT_TRUE(window.View().undoStack.IsEmpty());
        EXPECT_TRUE(window.View().selection.IsEmpty());
    }
}

// Each answer ends the sheet without a usable new object, by Cancel or by OK with nothing typed.
// The creation must then return null and leave label, undo stack, selection and modified flag as
// they were.
TEST_F(CreateTools, ANewDataObjectLeftEmptyOrCancelledIsTakenOutAgain) {
    struct Case {
        const char* name;
        int tool;
        std::function<int(CObjPropSheet&, DialogDriver&)> answer;
    };
    const Case cases[] = {
        {"text, Cancel", ID_TOOL_TEXT, [](CObjPropSheet&, DialogDriver& d) { return d.Press(fw::IDCANCEL); }},
        {"text, OK on an empty text", ID_TOOL_TEXT, [](CObjPropSheet&, DialogDriver& d) { return d.Press(fw::IDOK); }},
        {"rich text, OK on an empty text", ID_TOOL_RICHTEXT,
         [](CObjPropSheet&, DialogDriver& d) { return d.Press(fw::IDOK); }},
        {"bar code, Cancel", ID_TOOL_BARCODE, [](CObjPropSheet&, DialogDriver& d) { return d.Press(fw::IDCANCEL); }},
        {"picture, Cancel", ID_TOOL_PICTURE, [](CObjPropSheet&, DialogDriver& d) { return d.Press(fw::IDCANCEL); }},
    };
    // The picture case needs a file here: with an empty answer it would end at the file prompt and
    // never reach the sheet whose Cancel is being tested.
    fileAnswer = picture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.Doc().SetModifiedFlag(false);
        const std::vector<std::string> before = testsupport::Fingerprint(Label());
        tool = c.tool;
        sheets = 0;
        sheetAnswer = c.answer;
        EXPECT_EQ(Drag(QRect(30, 30, 40, 40), false), nullptr);
        EXPECT_EQ(sheets, 1);
        EXPECT_EQ(testsupport::Fingerprint(Label()), before);
        EXPECT_TRUE(window.View().undoStack.IsEmpty());
        EXPECT_TRUE(window.View().selection.IsEmpty());
        EXPECT_FALSE(window.Doc().IsModified());
        // The tool goes back to the pointer even though no object was kept.
        EXPECT_EQ(tool, ID_TOOL_POINTER);
    }
}

TEST_F(CreateTools, OkKeepsTheNewTextWithOneAddStepAndTheToolFollowsThePreference) {
    for (const bool revert : {true, false}) {
        SCOPED_TRACE(revert ? "revert to Pointer" : "keep the tool");
        prefs.revertToPointer = revert ? 1 : 0;
        tool = ID_TOOL_TEXT;
        // The text of the first pass stays on the label. Clearing the stack drops its step, so the
        // count of one below belongs to the current pass.
        window.View().undoStack.Clear();
        CLabelObj* text = Drag(QRect(200, 30, 10, 10), false);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Label().GetDataSource(text)->GetData(), QStringLiteral("Typed"));
        // The sheet's own "Properties" step went into the creation's step.
        ASSERT_EQ(window.View().undoStack.GetCount(), 1);
        EXPECT_EQ(window.View().undoStack.GetTop()->GetDescription(), QStringLiteral("Add Text"));
        EXPECT_EQ(tool, revert ? ID_TOOL_POINTER : ID_TOOL_TEXT);
    }
}

// The file prompt comes before the sheet: with an empty answer the prompt is counted once and the
// sheet not at all, and no step or change is left behind.
TEST_F(CreateTools, ACancelledPictureFileDialogCreatesNothing) {
    tool = ID_TOOL_PICTURE;
    window.Doc().SetModifiedFlag(false);
    const std::vector<std::string> before = testsupport::Fingerprint(Label());
    fileAnswer = QString(); // cancelled
    EXPECT_EQ(Drag(QRect(30, 30, 40, 40), false), nullptr);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(sheets, 0);
    EXPECT_EQ(testsupport::Fingerprint(Label()), before);
    EXPECT_TRUE(window.View().undoStack.IsEmpty());
    EXPECT_FALSE(window.Doc().IsModified());
    EXPECT_EQ(tool, ID_TOOL_POINTER);
}

TEST_F(CreateTools, AClickedBarCodeHasThePrototypesHeightADraggedOneTheRectangles) {
    // Read before anything is created, as the measure for both halves of the test. The static_cast
    // relies on the default object of this kind being a bar code.
    const int prototypeHeight = static_cast<CBarCode*>(window.Doc().GetDefaultObject(kKindBarCode))->GetBarHeight();
    tool = ID_TOOL_BARCODE;
    auto* clicked = dynamic_cast<CBarCode*>(Drag(QRect(20, 20, 100, 100), false));
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->GetBarHeight(), prototypeHeight);
    // The prototype's source is empty: the new bar code shows its symbology's sample instead of "Invalid data".
    EXPECT_EQ(Label().GetDataSource(clicked)->GetData(), BarCodeSampleData(clicked->GetSymbology()));
    int error = -1, hint = -1;
    EXPECT_TRUE(clicked->CheckData(Label().GetDataSource(clicked)->GetData(), error, hint)) << error;

    tool = ID_TOOL_BARCODE;
    // The test needs a height that differs from the prototype's, or the last check could not tell
    // a dragged bar code from a clicked one.
    const QRect client(20, 150, 200, 30);
    auto* dragged = dynamic_cast<CBarCode*>(Drag(client, true));
    ASSERT_NE(dragged, nullptr);
    const QRect expected = ClientRectToTwips(window.View(), client);
    const QRect box = DrawingBox(Label(), *dragged);
    // Both rectangles are built from two corners, so QRect's extra one in width() and height() is
    // the same on each side, and with y up both heights are negative.
    EXPECT_NEAR(box.width(), expected.width(), 20);
    EXPECT_NEAR(box.height(), expected.height(), 20);
    EXPECT_NE(dragged->GetBarHeight(), prototypeHeight);
}

TEST_F(CreateTools, ShapesOpenNoEditorAndANewObjectIsTheOnlySelectedOne) {
    window.View().selection.SelectList(Label().GetAllLabelObjs());
    // With fewer than two objects selected beforehand, the test would not show that a new object
    // replaces a whole selection.
    ASSERT_GT(window.View().selection.GetCount(), 1);
    tool = ID_TOOL_ELLIPSE;
    // The editor is asked for here, so the zero count of sheets below comes from the kind of
    // object and not from the argument.
    CLabelObj* ellipse = Drag(QRect(10, 10, 30, 30), true, true);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(sheets, 0);
    EXPECT_EQ(window.View().selection.GetObjects(), std::vector<CLabelObj*>{ellipse});
    EXPECT_EQ(ellipse->GetLayerID(), window.View().currentLayer);
}

TEST_F(CreateTools, AnObjectForADropIsMadeWithItsToolWhichIsPutBackAfterwards) {
    // Zoom is neither the tool used for the drop nor the pointer, so finding it again afterwards
    // shows that the earlier tool was restored rather than the usual switch to the pointer.
    tool = ID_TOOL_ZOOM;
    CLabelObj* made = window.View().CreateComponentAtPoint(ID_TOOL_RECTANGLE, 40, 30, false);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(dynamic_cast<CRectangle*>(made));
    EXPECT_EQ(tool, ID_TOOL_ZOOM);
    EXPECT_FALSE(window.View().clickCreation);
    // A drop gives only a point, and the object gets a box of 100 x 100 client pixels from there:
    // dropped at (40, 30), it reaches to (140, 130).
    const QRect expected = ClientRectToTwips(window.View(), QRect(40, 30, 100, 100));
    const QRect box = DrawingBox(Label(), *made);
    EXPECT_NEAR(box.left(), expected.left(), 2);
    EXPECT_NEAR(box.top(), expected.top(), 2);
    EXPECT_NEAR(box.right(), expected.right(), 2);
    EXPECT_NEAR(box.bottom(), expected.bottom(), 2);
}

TEST_F(CreateTools, ToolsThatMakeNothingReturnNull) {
    for (const int nothing : {ID_TOOL_POINTER, ID_TOOL_ZOOM, ID_TOOL_ROTATION, ID_TOOL_CROP, ID_TOOL_PEN}) {
        tool = nothing;
        EXPECT_EQ(Drag(QRect(10, 10, 30, 30)), nullptr) << nothing;
        EXPECT_TRUE(window.View().undoStack.IsEmpty());
        // The switch to the pointer belongs to a creation, so a tool that makes nothing stays
        // selected.
        EXPECT_EQ(tool, nothing);
    }
}

TEST_F(CreateTools, TheUndoItemNamesTheNewestStepAndIsEnabledOnlyWithOne) {
    // With a CmdUI the call only updates the menu item's state; with a null one, as further down,
    // it carries out the command. A missing text becomes an empty string so that the pair can be
    // compared.
    auto query = [this] {
        fw::CmdUI ui(57643, fw::CmdUI::Kind::Menu);
        window.View().OnCmdMsg(57643, &ui, {});
        return std::make_pair(ui.enabled(), ui.text().value_or(QString()));
    };
    // The newest step's description stands between "&Undo " and the tab. With no step it is empty
    // and the space before the tab remains; after a shape the text reads "&Undo Add Shape".
    EXPECT_EQ(query(), std::make_pair(false, QStringLiteral("&Undo \tCtrl+Z")));
    tool = ID_TOOL_RECTANGLE;
    ASSERT_NE(Drag(QRect(10, 10, 30, 30)), nullptr);
    EXPECT_EQ(query(), std::make_pair(true, QStringLiteral("&Undo Add Shape\tCtrl+Z")));
    // The command itself, routed like a menu choice.
    window.View().OnCmdMsg(57643, nullptr, {});
    EXPECT_EQ(query(), std::make_pair(false, QStringLiteral("&Undo \tCtrl+Z")));
    window.Doc().SetRestrictedAccess(true);
    tool = ID_TOOL_RECTANGLE;
    ASSERT_NE(Drag(QRect(10, 10, 30, 30)), nullptr);
    // The drag has just made an object, so it is the restricted access that disables the item
    // here.
    EXPECT_FALSE(query().first);
}

TEST_F(CreateTools, TheSheetsWizardButtonGoesOnToTheRichTextWizardWhoseFinishKeepsTheObject) {
    tool = ID_TOOL_RICHTEXT;
    sheetAnswer = [](CObjPropSheet& sheet, DialogDriver& d) {
        auto* richPage = dynamic_cast<CRichTextDlg*>(sheet.GetPage(0));
        EXPECT_TRUE(richPage);
        if (richPage) richPage->GetEditor()->setPlainText(QStringLiteral("Typed"));
        // Ends the sheet with the wizard button's code instead of OK. The typed text must already
        // be in the editor, since the wizard is expected to show it.
        return d.Press(CObjPropSheet::ID_WIZARD);
    };
    int wizards = 0;
    script.On<TRichTextWizard>([&wizards](DialogDriver& d) {
        ++wizards;
        auto& wizard = d.Dialog<TRichTextWizard>();
        d.Click(fw::ID_WIZNEXT);
        DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceConstant);
        d.Click(fw::ID_WIZNEXT);
        // The wizard starts from what the sheet wrote.
        EXPECT_EQ(wizard.GetRichTextPage()->GetEditor()->toPlainText(), QStringLiteral("Typed"));
        return d.Press(fw::ID_WIZFINISH);
    });
    CLabelObj* text = Drag(QRect(30, 30, 10, 10), false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(dynamic_cast<CRichText*>(text)->GetClipData(), QStringLiteral("Typed"));
    // Sheet and wizard together still leave a single step, so one Undo takes back the whole
    // creation.
    ASSERT_EQ(window.View().undoStack.GetCount(), 1);
    EXPECT_EQ(window.View().undoStack.GetTop()->GetDescription(), QStringLiteral("Add Rich Text"));
}

TEST_F(CreateTools, UndoingAPreferencesChangeDropsTheOtherViewsPreferencesStep) {
    CQuorviID32View other(&window.Doc());
    // This copy plays the part of the old preferences, with revertToPointer at 0. Both views are
    // told of the change, so each gets its own step for it.
    TPreferences before = prefs;
    before.revertToPointer = 0;
    window.View().OnPreferencesChanged(before);
    other.OnPreferencesChanged(before);
    tool = ID_TOOL_RECTANGLE;
    QRect rect(10, 10, 30, 30);
    other.ClientRectToLabel(rect);
    fw::Rect points{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    ASSERT_NE(other.CreateFromRect(points, true, false), nullptr);
    // The preferences step lies at the bottom and the shape's step above it. Undo in the first
    // view must therefore take a step out from beneath the other view's newest one.
    ASSERT_EQ(other.undoStack.GetCount(), 2);

    window.View().OnEditUndo();
    EXPECT_EQ(prefs.revertToPointer, 0); // the preferences are back as they were
    EXPECT_TRUE(window.View().undoStack.IsEmpty());
    ASSERT_EQ(other.undoStack.GetCount(), 1);
    EXPECT_EQ(other.undoStack.GetTop()->GetDescription(), QStringLiteral("Add Shape"));
}

TEST_F(CreateTools, AClickedOrDroppedPictureComesAtItsOwnSize) {
    fileAnswer = picture; // 8 x 8 pixels
    // Presses OK without typing: the default answer would overwrite the picture's file path with
    // "Typed", and the last check expects the path.
    sheetAnswer = [](CObjPropSheet&, DialogDriver& d) { return d.Press(fw::IDOK); };
    CLabelObj* made = window.View().CreateComponentAtPoint(ID_TOOL_PICTURE, 40, 30, true);
    ASSERT_NE(made, nullptr);
    auto* image = dynamic_cast<CImage*>(made);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDrawActualSize(),
              static_cast<CImage*>(window.Doc().GetDefaultObject(kKindPicture))->GetDrawActualSize());
    const QRect box = DrawingBox(Label(), *made);
    EXPECT_NEAR(box.width(), image->GetNaturalSize().width(), 2);
    // With y up the bottom is the smaller number, so the height is negative. A box from top 1000
    // to bottom 880 gives 880 - 1000 + 1 = -119, which negated is within 2 of the true 120.
    EXPECT_NEAR(-box.height(), image->GetNaturalSize().height(), 2);
    EXPECT_EQ(Label().GetDataSource(made)->GetData(), picture);
}

} // namespace
