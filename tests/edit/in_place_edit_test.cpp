// Editing a text in place: a second click on the one selected text opens a box over it at the view's zoom;
// typing, Escape, committing and Undo, and the texts whose source computes their value.

#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"
#include "view/inplace/CLBEditorWnd.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Typed characters as an input method gives them (QTest's key clicks take ASCII only).
void TypeText(QWidget* widget, const QString& text) {
    // Sends one UTF-16 unit per key press, which suits the characters used here; one outside the
    // Basic Multilingual Plane would arrive as two halves. The key code is unknown, so the editor
    // has only the event's text to go by.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

class InPlaceEditTest : public testsupport::ProgramTest {
protected:
    // Starts the program and puts one text holding "Lot 42" on the label, with a data source of
    // the given kind. It returns null on failure, and it sets text but not textId: a test must
    // fill that in before it calls Data.
    CQuorviID32View* StartWithText(int sourceKind) {
        if (!StartProgram()) return nullptr;
        auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        if (!view) return nullptr;
        std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kKindText);
        object->SetPosition(300, -300, false);
        // 2880 by 720 twips is 2 by 0.5 inches; the height is negative because label coordinates
        // fall towards the bottom.
        object->SetSize(2880, -720); // wide and high enough to click between its handles
        std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(sourceKind);
        source->SetData(QStringLiteral("Lot 42"));
        // Taken before the move below, which hands the object over to the label and leaves the
        // unique_ptr empty.
        text = object.get();
        view->GetDocument()->GetLabel().AddObject(std::move(object), std::move(source));
        view->GetDocument()->SetModifiedFlag(false);
        return view;
    }
    // Carries out pending deleteLater calls, which would otherwise wait for an event loop that the
    // test doesn't run between its steps.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Looks the object up by id on every call, because Undo puts copies in place of the objects
    // and an older pointer would no longer be the one on the label.
    QString Data(CQuorviID32View& view) const {
        return view.GetDocument()->GetLabel().GetDataSource(view.GetDocument()->GetLabel().GetObject(id()))->GetData();
    }
    int id() const { return textId; }
    CLabelObj* text = nullptr;
    int textId = 0;
};

TEST_F(InPlaceEditTest, TypingEscapeCommitAndUndoAtEveryZoom) {
    for (float zoom : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        // Every zoom starts the program again and adds a new text, so the id is read anew in each
        // pass.
        CQuorviID32View* view = StartWithText(kSourceConstant);
        ASSERT_NE(view, nullptr);
        textId = text->GetID();
        view->zoom = zoom;
        view->selection.SelectList({text});

        // Escape writes nothing and records nothing.
        view->StartInPlaceEdit(text);
        CLBEditorWnd* editor = CLBEditorWnd::Current();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("Lot 42"));
        // Never under 8 points on screen.
        EXPECT_GE(editor->font().pixelSize(), RoundToInt(160 * view->logicalDpiY() / 1440.0));
        QTest::keyClicks(editor, "Lot 7");
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(CLBEditorWnd::IsOpen());
        EXPECT_EQ(Data(*view), QStringLiteral("Lot 42"));
        EXPECT_EQ(view->undoStack.GetCount(), 0);

        // Enter starts a new line; non-Latin input is kept; a commit is one "Properties" step.
        view->StartInPlaceEdit(view->GetDocument()->GetLabel().GetObject(id()));
        editor = CLBEditorWnd::Current();
        ASSERT_NE(editor, nullptr);
        // Nothing is selected by the test itself, yet the expected result has no trace of "Lot
        // 42": the box must open so that the first character typed replaces the old text.
        TypeText(editor, QStringLiteral("Grün"));
        QTest::keyClick(editor, Qt::Key_Return);
        TypeText(editor, QStringLiteral("日本"));
        // True commits the text. Return can't be used for that, since it has just added the line
        // break.
        editor->EndEdit(true);
        Settle();
        EXPECT_EQ(Data(*view), QStringLiteral("Grün\n日本"));
        EXPECT_EQ(view->undoStack.GetCount(), 1);
        EXPECT_TRUE(view->GetDocument()->IsModified());
        // 57643 is the Undo command. After it the text pointer must not be used any more, so the
        // next edit fetches the object by id.
        ASSERT_TRUE(fw::CommandRouter::Instance().Execute(57643));
        EXPECT_EQ(Data(*view), QStringLiteral("Lot 42"));

        // A commit without a change records nothing.
        view->StartInPlaceEdit(view->GetDocument()->GetLabel().GetObject(id()));
        ASSERT_NE(CLBEditorWnd::Current(), nullptr);
        CLBEditorWnd::Current()->EndEdit(true);
        Settle();
        // Undo took the one step off again, so a count of 0 shows that this second commit added
        // none.
        EXPECT_EQ(view->undoStack.GetCount(), 0);
    }
}

// Edits after a quarter turn of the whole label, to check that the box follows the object's turned
// outline and that the data is still written back as usual.
TEST_F(InPlaceEditTest, OnATurnedLabelTheBoxStandsOverTheTurnedTextAndCommitsOneStep) {
    CQuorviID32View* view = StartWithText(kSourceConstant);
    ASSERT_NE(view, nullptr);
    textId = text->GetID();
    view->GetDocument()->RotateLabel(true);
    view->GetDocument()->SetModifiedFlag(false);
    // Fetched again by id, so the test doesn't rely on the turn having kept the same object.
    CLabelObj* turned = view->GetDocument()->GetLabel().GetObject(id());
    view->selection.SelectList({turned});

    view->StartInPlaceEdit(turned);
    CLBEditorWnd* editor = CLBEditorWnd::Current();
    ASSERT_NE(editor, nullptr);
    // The text was wide (2 x 0.5 in.); turned a quarter, its box is tall.
    EXPECT_GT(editor->geometry().height(), editor->geometry().width());
    // Makes the typed text replace the old one whatever the box has selected on opening.
    editor->selectAll();
    TypeText(editor, QStringLiteral("Lot 8"));
    editor->EndEdit(true);
    Settle();
    EXPECT_EQ(Data(*view), QStringLiteral("Lot 8"));
    // The turn itself must not be on this stack: the single step is the edit, and undoing it
    // brings back the old text.
    EXPECT_EQ(view->undoStack.GetCount(), 1);
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(57643));
    EXPECT_EQ(Data(*view), QStringLiteral("Lot 42"));
}

// Goes through OnSecondClick, where the choice between box and property sheet is made, while the
// other tests call StartInPlaceEdit directly.
TEST_F(InPlaceEditTest, AComputedTextOpensItsPropertySheetInstead) {
    CQuorviID32View* view = StartWithText(kSourceSerialNumber);
    ASSERT_NE(view, nullptr);
    view->selection.SelectList({text});
    fw::test::ModalScript script;
    // Has to be set up before the click, because the sheet is modal and OnSecondClick returns only
    // once it is closed.
    script.On<CObjPropSheet>([](fw::test::DialogDriver& sheet) { sheet.Click(fw::IDCANCEL); });
    view->OnSecondClick(text);
    EXPECT_FALSE(CLBEditorWnd::IsOpen());
}

} // namespace
