// Create Custom Object in the running program: the Tools menu and the context menu reach it with a selection,
// it keeps the selection under the first free default name without touching the label, the library survives
// a restart in components.qvp, and a damaged library is set aside instead of being overwritten.

#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "document/components/TComponents.h"
#include "framework/testing/message_script.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/CQuorviID32View.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

// The command is run through the command router against the real main frame, with a view whose
// label holds a text and a rectangle. The tests select objects, ask the command's action whether
// it is enabled, execute it and read the result from the program's collection. Ending the program
// and starting it again in the same test shows what reached the library file. Anything that should
// affect loading, such as a prepared file or an expected message, has to be in place before
// StartProgram.
constexpr int kCreateCustomObjectCommand = 333;

class CreateCustomObjectTest : public testsupport::ProgramTest {
protected:
    // Gives null when the program or its view does not come up, because ASSERT macros cannot be
    // used in a function that returns a value. Callers check the view before going on.
    CQuorviID32View* StartWithTwoObjects() {
        if (!StartProgram()) return nullptr;
        auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        if (!view) return nullptr;
        CQVDLabel& label = view->GetDocument()->GetLabel();
        std::unique_ptr<CLabelObj> text = CObjectFactory::CreateLabelObj(kKindText);
        text->SetPosition(200, -400, false);
        label.AddObject(std::move(text), CObjectFactory::CreateDataSource(kSourceConstant));
        std::unique_ptr<CLabelObj> box = CObjectFactory::CreateLabelObj(quint16(kKindShape + kShapeRectangle));
        box->SetPosition(900, -400, false);
        // The text above brings its own data source; the rectangle is added with -1 in that place.
        label.AddObject(std::move(box), -1);
        // Adding the objects may mark the document as modified. Clearing the flag here lets a
        // later IsModified check speak for the command alone.
        view->GetDocument()->SetModifiedFlag(false);
        return view;
    }

    static bool CreateEnabled() {
        // The action's enabled state is brought up to date by UpdateBars, so without this call the
        // answer could belong to an earlier selection.
        fw::CommandRouter::Instance().UpdateBars();
        return CMainFrame::Instance()->GetActions().Action(kCreateCustomObjectCommand)->isEnabled();
    }
};

// The captions of the Tools menu, where the command sits beside the other tools.
QStringList ToolsMenuCaptions(QMenuBar* bar) {
    QStringList captions;
    for (QAction* top : bar->actions())
        if (top->text() == QStringLiteral("&Tools") && top->menu())
            for (QAction* item : top->menu()->actions())
                captions << item->text();
    return captions;
}

TEST_F(CreateCustomObjectTest, KeepsTheSelectionUnderTheFirstFreeNameAndSurvivesARestart) {
    CQuorviID32View* view = StartWithTwoObjects();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents(); // the label window's activation brings the label menu bar
    const QStringList tools = ToolsMenuCaptions(CMainFrame::Instance()->menuBar());
    EXPECT_TRUE(tools.contains(QStringLiteral("Create Custo&m Object"))) << tools.join(u'|').toStdString();
    CQVDLabel& label = view->GetDocument()->GetLabel();

    view->selection.SelectList({});
    EXPECT_FALSE(CreateEnabled()) << "nothing selected";
    view->selection.SelectList(label.GetAllLabelObjs());
    ASSERT_TRUE(CreateEnabled());
    const size_t objectsBefore = label.GetAllLabelObjs().size();
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kCreateCustomObjectCommand));

    TComponents* components = GetComponents();
    ASSERT_NE(components, nullptr);
    ASSERT_EQ(components->GetCount(), 1);
    EXPECT_EQ(components->GetAt(0)->GetName(), QStringLiteral("Custom Object.1"));
    EXPECT_EQ(components->GetAt(0)->GetCopiedLabel().GetAllLabelObjs().size(), 2u);
    EXPECT_EQ(label.GetAllLabelObjs().size(), objectsBefore);
    EXPECT_FALSE(view->GetDocument()->IsModified()) << "the label is not changed";
    // An unchanged label also means nothing to undo, so the command must not leave an entry here.
    EXPECT_EQ(view->undoStack.GetCount(), 0);

    // A second one takes the next name.
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kCreateCustomObjectCommand));
    ASSERT_EQ(components->GetCount(), 2);
    EXPECT_EQ(components->GetAt(1)->GetName(), QStringLiteral("Custom Object.2"));

    EndProgram();
    ASSERT_TRUE(QFile::exists(InstallFile("components.qvp")));
    ASSERT_TRUE(StartProgram());
    // Fetched again after the restart; the earlier pointer belongs to the run that EndProgram
    // closed.
    components = GetComponents();
    ASSERT_NE(components, nullptr);
    ASSERT_EQ(components->GetCount(), 2);
    const TComponent* first = components->FindByName(QStringLiteral("Custom Object.1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCopiedLabel().GetAllLabelObjs().size(), 2u);
}

TEST_F(CreateCustomObjectTest, PrintOnlyDocumentKeepsItsObjects) {
    CQuorviID32View* view = StartWithTwoObjects();
    ASSERT_NE(view, nullptr);
    view->selection.SelectList(view->GetDocument()->GetLabel().GetAllLabelObjs());
    // Set after the selection is made, so the restriction is the only thing left that can disable
    // the command.
    view->GetDocument()->SetRestrictedAccess(true);
    EXPECT_FALSE(CreateEnabled());
    // Calls the handler directly, past the disabled action. The handler has to refuse by itself,
    // or the count below would be 1.
    view->OnToolsCreateCustomObject();
    EXPECT_EQ(GetComponents()->GetCount(), 0);
}

TEST_F(CreateCustomObjectTest, DamagedLibraryIsSetAsideNotOverwritten) {
    // The length is given because the data contains a zero byte, where a plain string constructor
    // would stop after three bytes. The literal spells out 17 bytes and the 18th is its own
    // terminating zero.
    const QByteArray damaged("\xff\xff\x67\x00\x0bTComponents\x05", 18);
    {
        QFile file(InstallFile("components.qvp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    fw::test::MessageScript messages;
    // Must be registered before StartProgram, since the message appears while the library is
    // loaded. PendingExpectations being 0 at the end shows that it really came.
    messages.Expect(kIdpComponentsFileDamaged); // the user is told once
    ASSERT_TRUE(StartProgram());
    ASSERT_NE(GetComponents(), nullptr);
    EXPECT_EQ(GetComponents()->GetCount(), 0);
    EndProgram();
    EXPECT_EQ(messages.PendingExpectations(), 0u);
    // Read only after EndProgram, so the check also covers whatever the program writes on its way
    // out.
    QFile bad(InstallFile("components.qvp.bad"));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_EQ(bad.readAll(), damaged);
}

} // namespace
