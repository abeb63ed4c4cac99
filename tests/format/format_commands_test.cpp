// The Formatting bar's commands on a running program's label, as the bar, the Format menu and the keys
// reach them: on a selection each change is one undo step that gives the whole label back and marks the
// document; with nothing selected the change goes to the prototypes, so the next new object takes it.

#include "tests/support/LabelFingerprint.h"
#include "tests/support/ProgramTest.h"

#include "app/controls/ColorPopupButton.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ToolIds.h"
#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/gdi.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVariant>

#include <string>
#include <vector>

namespace {

constexpr int kEditUndo = 57643;
constexpr int kFontName = 130;
constexpr int kFontSize = 141;
constexpr int kBold = 131;
constexpr int kItalic = 132;
constexpr int kUnderline = 133;
constexpr int kAlignLeft = 135;
constexpr int kAlignCenter = 136;
constexpr int kForeColor = 144;
constexpr int kBackColor = 145;

fw::CommandRouter& Router() {
    return fw::CommandRouter::Instance();
}

// The check state an update pass gives a command: 0, 1, 2 (indeterminate), -1 for none.
int FormatCheckOf(int id) {
    fw::CmdUI ui(id, fw::CmdUI::Kind::Toolbar, nullptr);
    Router().Update(ui, true);
    return ui.check().value_or(-1);
}

class FormatCommandsTest : public testsupport::ProgramTest {
protected:
    CQuorviID32View* Start() {
        // A user who has switched the welcome screen off: the program opens straight on a new label.
        TPreferences preferences;
        preferences.showWelcomeScreen = 0;
        SavePreferencesFile(InstallFile(kPreferencesFileName), preferences);
        if (!StartProgram()) return nullptr;
        auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        return view;
    }

    static CLabelObj* Add(CQuorviID32View& view, int kind, int x) {
        CQVDLabel& label = view.GetDocument()->GetLabel();
        std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(quint16(kind));
        object->SetPosition(x, 400, false);
        CLabelObj* added = object.get();
        if ((kind & 0xFF00) == kKindText)
            label.AddObject(std::move(object), CObjectFactory::CreateDataSource(kSourceConstant));
        else
            label.AddObject(std::move(object), -1);
        return added;
    }

    // Runs the command on the selection: one step that marks the document and that undo takes out again,
    // giving back the whole label. Undo puts copies in place of the objects, so the command then runs
    // once more on the same objects by id, for the steps that follow.
    static void ExpectOneStepThatUndoes(CQuorviID32View& view, int id, const QVariant& value = {}) {
        CQuorviID32Doc& doc = *view.GetDocument();
        CQVDLabel& label = doc.GetLabel();
        std::vector<int> ids;
        for (const CLabelObj* object : view.selection.GetObjects())
            ids.push_back(object->GetID());
        doc.SetModifiedFlag(false);
        const std::vector<std::string> before = testsupport::Fingerprint(label);
        const int steps = view.undoStack.GetCount();
        ASSERT_TRUE(Router().Execute(id, value));
        EXPECT_NE(testsupport::Fingerprint(label), before);
        EXPECT_EQ(view.undoStack.GetCount(), steps + 1);
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(Router().Execute(kEditUndo));
        EXPECT_EQ(testsupport::Fingerprint(label), before);
        std::vector<CLabelObj*> again;
        for (int objectId : ids)
            again.push_back(label.GetObject(objectId));
        view.selection.SelectList(again);
        ASSERT_TRUE(Router().Execute(id, value));
    }

    static CText* TextOf(CQuorviID32View& view, int id) {
        return dynamic_cast<CText*>(view.GetDocument()->GetLabel().GetObject(id));
    }

    static CText* Text(CLabelObj* object) { return dynamic_cast<CText*>(object); }
};

TEST_F(FormatCommandsTest, BoldOnAMixedSelectionIsIndeterminateThenMakesAllBoldThenNoneThenAll) {
    CQuorviID32View* view = Start();
    ASSERT_NE(view, nullptr);
    CText* bold = Text(Add(*view, kKindText, 200));
    CText* plain = Text(Add(*view, kKindText, 2000));
    LogFont font = bold->GetFont();
    font.weight = 700;
    bold->SetFont(font, false);
    const int boldId = bold->GetID();
    const int plainId = plain->GetID();
    view->selection.SelectList({bold, plain});

    EXPECT_EQ(FormatCheckOf(kBold), 2);
    for (const int weight : {700, 400, 700}) {
        SCOPED_TRACE(weight);
        ASSERT_NO_FATAL_FAILURE(ExpectOneStepThatUndoes(*view, kBold));
        EXPECT_EQ(TextOf(*view, boldId)->GetFont().weight, weight);
        EXPECT_EQ(TextOf(*view, plainId)->GetFont().weight, weight);
        EXPECT_EQ(FormatCheckOf(kBold), weight == 700 ? 1 : 0);
    }
    // The step is named after the change, once for the whole selection.
    EXPECT_EQ(view->undoStack.GetTop()->GetDescription(), QStringLiteral("Font Style"));
}

TEST_F(FormatCommandsTest, WithNothingSelectedTheChangesGoToThePrototypesAndTheNextObjectTakesThem) {
    CQuorviID32View* view = Start();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& doc = *view->GetDocument();
    auto* textPrototype = Text(doc.GetDefaultObject(kKindText));
    auto* barCodePrototype = Text(doc.GetDefaultObject(kKindBarCode));
    ASSERT_NE(textPrototype, nullptr);
    ASSERT_NE(barCodePrototype, nullptr);
    LogFont underlined = textPrototype->GetFont();
    underlined.underline = 1;
    textPrototype->SetFont(underlined, false);
    view->selection.SelectList({});
    doc.SetModifiedFlag(false);

    // Underline inverts each prototype's own flag.
    ASSERT_TRUE(Router().Execute(kUnderline));
    EXPECT_EQ(textPrototype->GetFont().underline, 0);
    EXPECT_EQ(barCodePrototype->GetFont().underline, 1);
    ASSERT_TRUE(Router().Execute(kBold));
    ASSERT_TRUE(Router().Execute(kAlignCenter));
    ASSERT_TRUE(Router().Execute(kFontSize, QStringLiteral("14")));
    ASSERT_TRUE(Router().Execute(kFontName, QStringLiteral("Liberation Serif")));
    // Sizes outside the range change nothing here either.
    for (const char* size : {"0", "721"})
        ASSERT_TRUE(Router().Execute(kFontSize, QString::fromLatin1(size)));
    EXPECT_TRUE(view->undoStack.IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(FormatCheckOf(kBold), 1);
    EXPECT_EQ(FormatCheckOf(kAlignCenter), 1);
    EXPECT_EQ(CMainFrame::Instance()->GetFontSizeCombo()->currentText(), QStringLiteral("14"));

    CMainFrame::Instance()->SetCurrentTool(ID_TOOL_TEXT);
    QRect client(40, 40, 10, 10);
    view->ClientRectToLabel(client);
    fw::Rect rect{client.left(), client.top(), client.right(), client.bottom()};
    auto* made = Text(view->CreateFromRect(rect, false, false));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFont().weight, 700);
    EXPECT_EQ(made->GetFont().height, -280);
    EXPECT_EQ(made->GetFont().faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(made->GetFont().underline, 0);
    EXPECT_EQ(made->GetJustification(), 1);
}

TEST_F(FormatCommandsTest, SizesAndJustificationChangeTheSelectionInOneStepAndOutOfRangeSizesNothing) {
    CQuorviID32View* view = Start();
    ASSERT_NE(view, nullptr);
    CText* first = Text(Add(*view, kKindText, 200));
    CText* second = Text(Add(*view, kKindText, 2000));
    view->selection.SelectList({first, second});
    const std::vector<std::string> before = testsupport::Fingerprint(view->GetDocument()->GetLabel());
    for (const char* size : {"0", "721", "-3", "twelve"}) {
        SCOPED_TRACE(size);
        Router().Execute(kFontSize, QString::fromLatin1(size));
        EXPECT_EQ(testsupport::Fingerprint(view->GetDocument()->GetLabel()), before);
        EXPECT_TRUE(view->undoStack.IsEmpty());
    }
    const int firstId = first->GetID();
    const int secondId = second->GetID();
    ASSERT_NO_FATAL_FAILURE(ExpectOneStepThatUndoes(*view, kFontSize, QStringLiteral("14")));
    EXPECT_EQ(TextOf(*view, firstId)->GetFont().height, -280);
    EXPECT_EQ(TextOf(*view, secondId)->GetFont().height, -280);
    EXPECT_EQ(CMainFrame::Instance()->GetFontSizeCombo()->currentText(), QStringLiteral("14"));

    // A size of one's own, typed into the size box and confirmed with Enter.
    QComboBox* sizeBox = CMainFrame::Instance()->GetFontSizeCombo();
    sizeBox->setEditText(QStringLiteral("10.5"));
    QTest::keyClick(sizeBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(TextOf(*view, firstId)->GetFont().height, -210);
    EXPECT_EQ(sizeBox->currentText(), QStringLiteral("10.50"));
    view->selection.SelectList({TextOf(*view, firstId), TextOf(*view, secondId)});

    ASSERT_NO_FATAL_FAILURE(ExpectOneStepThatUndoes(*view, kAlignCenter));
    EXPECT_EQ(TextOf(*view, firstId)->GetJustification(), 1);
    EXPECT_EQ(FormatCheckOf(kAlignCenter), 1);
    EXPECT_EQ(FormatCheckOf(kAlignLeft), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectOneStepThatUndoes(*view, kItalic));
    EXPECT_EQ(FormatCheckOf(kItalic), 1);

    // A rectangle among the texts: the text commands and the font boxes are off.
    view->selection.SelectList({TextOf(*view, firstId), Add(*view, kKindShape | kShapeRectangle, 4000)});
    EXPECT_FALSE(Router().IsEnabled(kBold));
    EXPECT_FALSE(Router().IsEnabled(kAlignCenter));
    EXPECT_FALSE(Router().IsEnabled(kFontSize));
}

TEST_F(FormatCommandsTest, ColourButtonsFollowTheKindsSelectedAndTheDefaultColourFillsAHollowRectangle) {
    CQuorviID32View* view = Start();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& doc = *view->GetDocument();
    auto* picture = dynamic_cast<CImage*>(Add(*view, kKindPicture, 200));
    auto* rectangle = dynamic_cast<CShape*>(Add(*view, kKindShape | kShapeRectangle, 2000));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(rectangle, nullptr);
    rectangle->SetColor(fw::RGB(0, 0, 255), false);
    rectangle->SetFillPattern(CShape::kHollow, false);

    // A picture has no background colour; the foreground button shows the last object's colour.
    view->selection.SelectList({picture, rectangle});
    EXPECT_TRUE(Router().IsEnabled(kForeColor));
    EXPECT_FALSE(Router().IsEnabled(kBackColor));
    fw::ActionRegistry::Main()->UpdateCommandUI();
    auto* foreButton = qobject_cast<ColorPopupButton*>(fw::ActionRegistry::Main()->BoundControl(kForeColor));
    ASSERT_NE(foreButton, nullptr);
    EXPECT_EQ(foreButton->GetColor(), QColor(0, 0, 255));
    // Nothing selected: the buttons wait for a selection.
    view->selection.SelectList({});
    EXPECT_FALSE(Router().IsEnabled(kForeColor));

    view->selection.SelectList({rectangle});
    auto* prototype = dynamic_cast<CShape*>(doc.GetDefaultObject(kKindShape | kShapeRectangle));
    ASSERT_NE(prototype, nullptr);
    prototype->SetColor(fw::RGB(0, 128, 0), false);
    ASSERT_TRUE(CMainFrame::Instance()->ApplyColor(0xFF000000u, kForeColor));
    EXPECT_EQ(rectangle->color, fw::RGB(0, 128, 0));
    EXPECT_EQ(rectangle->fillPattern, CShape::kSolid);
    EXPECT_EQ(view->undoStack.GetTop()->GetDescription(), QStringLiteral("Foreground Color"));

    // A red from the pop-up on a text: one step, the document marked, undo gives the label back.
    const int textId = Add(*view, kKindText, 4000)->GetID();
    view->selection.SelectList({TextOf(*view, textId)});
    ASSERT_NO_FATAL_FAILURE(ExpectOneStepThatUndoes(*view, kForeColor, QVariant::fromValue(QColor(Qt::red))));
    EXPECT_EQ(TextOf(*view, textId)->GetFillColor(), fw::RGB(255, 0, 0));
    TextOf(*view, textId)->SetBkColor(fw::RGB(255, 255, 0), false);
    ASSERT_NO_FATAL_FAILURE(ExpectOneStepThatUndoes(*view, 57353));
    EXPECT_EQ(TextOf(*view, textId)->GetBkColor(), CLabelObj::COLOR_TRANSPARENT);
}

TEST_F(FormatCommandsTest, APrintOnlyDocumentRefusesEveryFormattingCommand) {
    CQuorviID32View* view = Start();
    ASSERT_NE(view, nullptr);
    CText* text = Text(Add(*view, kKindText, 200));
    view->selection.SelectList({text});
    view->GetDocument()->SetRestrictedAccess(true);
    for (int id : {kFontName, kFontSize, kBold, kItalic, kUnderline, kAlignLeft, kAlignCenter, kForeColor, kBackColor})
        EXPECT_FALSE(Router().IsEnabled(id)) << id;
}

} // namespace
