// The Toolbox pane in the running program: its six groups follow the active label window (RFID never
// enabled), the Custom Objects group follows the library and renames and deletes in place, and the
// symbology tree lists every symbology and builds its drag object from the document's prototype.

#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/toolbox/TBarCodeTree.h"
#include "app/toolbox/TObjectBrowserTree.h"
#include "app/toolbox/TToolbox.h"
#include "app/toolbox/TToolboxGroup.h"
#include "app/toolbox/TToolboxItemList.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "document/components/TComponents.h"
#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/popup_menu.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CUPC.h"
#include "view/CQuorviID32View.h"
#include "wizards/database/TDataSourceTree.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QListWidget>
#include <QToolButton>

#include <any>

namespace {

// The helpers reach the program through the main frame's instance, so a test calls StartProgram
// before it uses them. They look the pane and the view up anew on each call and keep no pointer
// between calls.
class ToolboxTest : public testsupport::ProgramTest {
protected:
    TToolbox* Toolbox() const { return CMainFrame::Instance() ? CMainFrame::Instance()->GetToolbox() : nullptr; }
    // Gives null when no label window is active or when the active view is of another class, so
    // the tests assert on the result before using it. The main frame itself must exist.
    CQuorviID32View* ActiveView() const {
        fw::ChildFrame* child = CMainFrame::Instance()->MDIGetActive();
        return child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
    }
    // Two custom objects made from a label of one text each.
    void AddComponents(const QStringList& names) {
        // Each name gets a label of its own that lives for one pass of the loop, while the
        // component made from it stays in the library.
        for (const QString& name : names) {
            CQVDLabel label;
            std::unique_ptr<CLabelObj> text = CObjectFactory::CreateLabelObj(kKindText);
            // The plain pointer is taken before the move because text is empty afterwards, and
            // TComponent needs to be told which object of the label belongs to it.
            CLabelObj* raw = text.get();
            label.AddObject(std::move(text), CObjectFactory::CreateDataSource(kSourceConstant));
            GetComponents()->Add(std::make_unique<TComponent>(name, label, std::vector<CLabelObj*>{raw}));
        }
    }
    // Reads the captions from the list widget in row order and not from the library, so a
    // comparison with it checks what the user sees, including the order and the number of rows.
    QStringList CustomCaptions() const {
        QStringList captions;
        QListWidget* list = Toolbox()->GetCustomObjects();
        for (int i = 0; i < list->count(); ++i)
            captions << list->item(i)->text();
        return captions;
    }
};

TEST_F(ToolboxTest, SixGroupsFollowTheActiveLabelWindowAndRfidStaysDisabled) {
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    TToolbox* toolbox = Toolbox();
    ASSERT_NE(toolbox, nullptr);
    EXPECT_EQ(CMainFrame::Instance()->GetToolboxPane()->widget(), toolbox);
    EXPECT_EQ(GetToolbox(), toolbox);

    // The rows stand in the order the groups have on screen, not in the order of their ids: 342
    // comes before 318. The position check below relies on that.
    const struct {
        int id;
        const char* caption;
    } groups[] = {{314, "Default Objects"},    {315, "Data Sources"},   {316, "Custom Objects"},
                  {317, "Standard Bar Codes"}, {342, "Object Browser"}, {318, "RFID"}};
    // Starting at -1 lets the first group sit at y 0. Each later group must lie strictly lower
    // than the one before it, so two groups at the same height fail.
    int previousY = -1;
    for (const auto& g : groups) {
        TToolboxGroup* group = toolbox->GetGroup(g.id);
        ASSERT_NE(group, nullptr) << g.id;
        EXPECT_EQ(group->GetCaptionButton()->text(), QString::fromUtf8(g.caption));
        EXPECT_GT(group->y(), previousY) << "groups in their order: " << g.caption;
        previousY = group->y();
        // The program starts with a new label: every group but RFID is enabled.
        EXPECT_EQ(group->IsGroupEnabled(), g.id != 318) << g.caption;
    }
    QStringList defaults;
    for (int i = 0; i < toolbox->GetDefaultObjects()->count(); ++i)
        defaults << toolbox->GetDefaultObjects()->item(i)->text();
    EXPECT_EQ(defaults,
              (QStringList{"Bar Code", "Text", "Rich Text", "Rectangle", "Rounded Rectangle", "Ellipse", "Picture"}));

    // Closing the last label window folds and disables them; RFID stays open and disabled.
    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    view->GetDocument()->SetModifiedFlag(false);
    // The label window goes away here, so view is not used again and the checks below go through
    // toolbox alone.
    view->GetDocument()->OnCloseDocument();
    QCoreApplication::processEvents();
    for (const auto& g : groups) {
        TToolboxGroup* group = toolbox->GetGroup(g.id);
        EXPECT_FALSE(group->IsGroupEnabled()) << g.caption;
        // Enabled and expanded are separate states. For 314 the comparison expects a folded group,
        // for 318 an open one, although both are disabled at this point.
        EXPECT_EQ(group->IsExpanded(), g.id == 318) << g.caption;
    }
    EXPECT_EQ(toolbox->GetObjectBrowser()->GetDocument(), nullptr) << "the browser let go of the closed label";
}

// UpdateToolboxForView is called after each change of the access flag, so the test does not depend
// on the setter refreshing the pane by itself.
TEST_F(ToolboxTest, PrintOnlyDocumentDisablesTheGroups) {
    ASSERT_TRUE(StartProgram());
    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    view->GetDocument()->SetRestrictedAccess(true);
    view->UpdateToolboxForView();
    EXPECT_FALSE(Toolbox()->GetGroup(TToolbox::kDefaultObjectsGroup)->IsGroupEnabled());
    EXPECT_FALSE(Toolbox()->GetGroup(TToolbox::kBarCodesGroup)->IsGroupEnabled());
    // Lifting the restriction must enable the group again, which shows that the state is worked
    // out afresh from the document and that disabling is not a one-way step.
    view->GetDocument()->SetRestrictedAccess(false);
    view->UpdateToolboxForView();
    EXPECT_TRUE(Toolbox()->GetGroup(TToolbox::kDefaultObjectsGroup)->IsGroupEnabled());
}

TEST_F(ToolboxTest, CustomObjectsGroupFollowsTheLibraryAndCreateCustomObjectOpensTheName) {
    ASSERT_TRUE(StartProgram());
    AddComponents({"Logo", "Address"});
    // No events are processed between adding and reading, so the list has to follow the library at
    // once and not through queued work.
    EXPECT_EQ(CustomCaptions(), (QStringList{"Logo", "Address"}));
    EXPECT_NE(Toolbox()->FindComponentItem(QStringLiteral("Logo")), nullptr);
    EXPECT_EQ(Toolbox()->FindComponentItem(QStringLiteral("logo")), nullptr) << "captions match exactly";

    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CQVDLabel& label = view->GetDocument()->GetLabel();
    std::unique_ptr<CLabelObj> box = CObjectFactory::CreateLabelObj(quint16(kKindShape + kShapeRectangle));
    CLabelObj* raw = box.get();
    label.AddObject(std::move(box), -1);
    // The command works on the selection, so the rectangle must be in the label and selected
    // before the command runs.
    view->selection.Select(raw);
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(333));
    EXPECT_EQ(CustomCaptions(), (QStringList{"Logo", "Address", "Custom Object.1"}));
    QListWidget* list = Toolbox()->GetCustomObjects();
    EXPECT_EQ(list->currentItem(), Toolbox()->FindComponentItem(QStringLiteral("Custom Object.1")));
    EXPECT_TRUE(Toolbox()->GetCustomObjects()->IsEditing()) << "the new name is open for editing";
}

// The steps build on each other: the first row goes from Logo to Company Logo, then to Custom
// Object.1 and at last to Address. OnEndLabelEdit is called directly with the typed text, in place
// of a user finishing an edit in the list.
TEST_F(ToolboxTest, RenamingInPlace) {
    ASSERT_TRUE(StartProgram());
    AddComponents({"Logo", "Address"});
    TComponents* components = GetComponents();
    TToolbox* toolbox = Toolbox();

    // Its own name: kept, nothing asked.
    toolbox->OnEndLabelEdit(toolbox->FindComponentItem(QStringLiteral("Logo")), QStringLiteral("Logo"));
    // Events are processed after each rename so that work it may have queued is done before the
    // captions are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(CustomCaptions(), (QStringList{"Logo", "Address"}));

    // A free name: taken.
    toolbox->OnEndLabelEdit(toolbox->FindComponentItem(QStringLiteral("Logo")), QStringLiteral("Company Logo"));
    QCoreApplication::processEvents();
    EXPECT_NE(components->FindByName(QStringLiteral("Company Logo")), nullptr);
    EXPECT_EQ(CustomCaptions(), (QStringList{"Company Logo", "Address"}));

    // Another object's name, answered No: the first free default name, and the caption open again.
    {
        fw::test::MessageScript messages;
        // The answer has to be in place before the rename, because the question comes up while the
        // rename is being carried out. The enclosing block limits the script to this one rename.
        messages.Expect(kIdpReplaceComponent).Answer(fw::IDNO);
        toolbox->OnEndLabelEdit(toolbox->FindComponentItem(QStringLiteral("Company Logo")), QStringLiteral("Address"));
        QCoreApplication::processEvents();
        // Nothing left pending proves that the question was really asked. Without this check, a
        // rename that silently fell back to the default name would pass too.
        EXPECT_EQ(messages.PendingExpectations(), 0u);
    }
    // The renamed object keeps its row, and the object that owned the wanted name is untouched.
    EXPECT_EQ(CustomCaptions(), (QStringList{"Custom Object.1", "Address"}));
    EXPECT_EQ(components->GetCount(), 2);
    EXPECT_TRUE(toolbox->GetCustomObjects()->IsEditing());

    // Answered Yes: the other object goes and this one takes its name.
    const TComponent* renamed = components->FindByName(QStringLiteral("Custom Object.1"));
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpReplaceComponent).Answer(fw::IDYES);
        toolbox->OnEndLabelEdit(toolbox->FindComponentItem(QStringLiteral("Custom Object.1")),
                                QStringLiteral("Address"));
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.PendingExpectations(), 0u);
    }
    // This is an assertion that stops the test, because the next line reads the entry at index 0.
    ASSERT_EQ(components->GetCount(), 1);
    // Comparing pointers shows which of the two objects survived. The caption cannot tell, since
    // either of them would now read Address.
    EXPECT_EQ(components->GetAt(0), renamed);
    EXPECT_EQ(CustomCaptions(), (QStringList{"Address"}));
}

TEST_F(ToolboxTest, DeletingAsksFirst) {
    ASSERT_TRUE(StartProgram());
    AddComponents({"Logo"});
    // Delete from the item's context menu, as a right click opens it.
    const auto deleteFromMenu = [this] {
        // The script must live until the signal below has been handled, as the menu opens inside
        // that call. Its step returns the id of the chosen command as an int, in place of a click
        // on Delete.
        fw::test::ModalScript ms;
        ms.OnStep(std::string(fw::kPopupMenuStep), [](const std::any&) -> std::any { return int(kIdsToolboxDelete); });
        QListWidget* list = Toolbox()->GetCustomObjects();
        QListWidgetItem* item = Toolbox()->FindComponentItem(QStringLiteral("Logo"));
        // A fatal assertion returns from the lambda only, not from the test, and it compiles here
        // because the lambda returns nothing.
        ASSERT_NE(item, nullptr);
        emit list->customContextMenuRequested(list->visualItemRect(item).center());
    };
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpDeleteComponent).Answer(fw::IDNO);
        deleteFromMenu();
        // Exactly one message is wanted, and the test stops otherwise because the next line reads
        // its text by index.
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_TRUE(messages.Shown()[0].text.contains(QStringLiteral("\"Logo\"")));
    }
    EXPECT_EQ(GetComponents()->GetCount(), 1);
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpDeleteComponent).Answer(fw::IDYES);
        deleteFromMenu();
    }
    EXPECT_EQ(GetComponents()->GetCount(), 0);
    EXPECT_TRUE(CustomCaptions().isEmpty());
}

TEST_F(ToolboxTest, DataSourceTreeFollowsTheActiveLabelAndRemovingAConnectionAsksFirst) {
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    TDataSources* sources = view->GetDocument()->GetLabel().GetDataSources();
    TDataSourceTree* tree = Toolbox()->GetDataSourceTree();
    ASSERT_NE(tree, nullptr);
    // The pointers are compared, so the tree must show the label's own connections and not a copy
    // of them.
    EXPECT_EQ(tree->GetDataSources(), sources) << "the activated view handed over its connections";
    ASSERT_TRUE(sources->Add(std::make_unique<TDataSource>(QStringLiteral("Orders"), QStringLiteral("x"))));
    ASSERT_EQ(tree->topLevelItemCount(), 1) << "the tree observes the label's connections";
    TDataSource* orders = sources->GetAt(0);
    // Adding the connection may have marked the document as modified. Clearing the flag makes the
    // two checks below speak about the removal alone: No leaves it clear, Yes sets it.
    view->GetDocument()->SetModifiedFlag(false);
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpRemoveConnection).Answer(fw::IDNO);
        Toolbox()->OnDeleteDatabase(orders);
    }
    EXPECT_EQ(sources->GetCount(), 1);
    EXPECT_FALSE(view->GetDocument()->IsModified());
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpRemoveConnection).Answer(fw::IDYES);
        // After the Yes the connection is no longer in sources, so orders is not used again.
        Toolbox()->OnDeleteDatabase(orders);
    }
    EXPECT_EQ(sources->GetCount(), 0);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(view->GetDocument()->IsModified());
}

TEST_F(ToolboxTest, SymbologyTreeListsEveryCodeAndBuildsItsDragObject) {
    ASSERT_TRUE(StartProgram());
    TBarCodeTree* tree = Toolbox()->GetBarCodeTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("1D"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("2D"));
    int symbologies = 0;
    // The iterator visits nested items too, so symbologies inside folders are counted while the
    // folders themselves add 0. The expected total has to change when a symbology is added to the
    // tree.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        symbologies += TBarCodeTree::IsSymbologyItem(*it) ? 1 : 0;
    EXPECT_EQ(symbologies, 26);
    // The upper 16 bits of a code carry the variant and the lower 16 the symbology, so 0x20005 is
    // variant 2 of number 5. The table further down expects the same split, for example variant 1
    // for 0x10001.
    QTreeWidgetItem* hibc = tree->FindCode(0x20005);
    ASSERT_NE(hibc, nullptr);
    EXPECT_EQ(hibc->text(0), QStringLiteral("HIBC (LIC)"));
    EXPECT_EQ(hibc->parent()->text(0), QStringLiteral("Code 128"));
    EXPECT_FALSE(TBarCodeTree::IsSymbologyItem(tree->FindCode(0x20005)->parent())) << "folders start no drag";

    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& doc = *view->GetDocument();
    // A secondary prototype still gives a primary.
    auto prototype = CObjectFactory::CreateLabelObj(quint16(kKindBarCode | kCode128));
    static_cast<CCode128*>(prototype.get())->secondary = 1;
    static_cast<CCode128*>(prototype.get())->primaryId = 7;
    const struct {
        int code;
        int symbology;
        int variant;
    } cases[] = {{0x20005, kCode128, 2}, {0x10001, kCode39, 1}, {0x2000D, kUPC, 2}, {11, kPDF417, -1}};
    // The kind is compared for each case, and the variant only where the object is of a class that
    // has one here. The -1 of the PDF417 row stands for a code without a variant.
    for (const auto& c : cases) {
        std::unique_ptr<CLabelObj> made = TBarCodeTree::CreateDragObject(c.code, doc);
        ASSERT_NE(made, nullptr) << c.code;
        EXPECT_EQ(made->GetKind(), quint16(kKindBarCode | c.symbology)) << c.code;
        if (auto* code128 = dynamic_cast<CCode128*>(made.get())) {
            EXPECT_EQ(code128->type, c.variant);
            EXPECT_EQ(code128->secondary, 0);
        }
        if (auto* code39 = dynamic_cast<CCode39*>(made.get())) EXPECT_EQ(code39->type, c.variant);
        if (auto* upc = dynamic_cast<CUPC*>(made.get())) EXPECT_EQ(upc->type, c.variant);
    }
    // The lower half is the same 5 as in the HIBC code, but variant 4 is not offered, so a known
    // symbology alone is not enough to get an object.
    EXPECT_EQ(TBarCodeTree::CreateDragObject(0x40005, doc), nullptr) << "no such variant in the tree";
    EXPECT_EQ(TBarCodeTree::CreateDragObject(0, doc), nullptr);

    // Expanding a folder shows it open.
    QTreeWidgetItem* upc = tree->FindCode(0x0000D)->parent();
    // The cache key identifies an icon's contents, so a different key after expanding means
    // another icon was set, without comparing pixels.
    const qint64 closed = upc->icon(0).cacheKey();
    upc->setExpanded(true);
    EXPECT_NE(upc->icon(0).cacheKey(), closed);
    upc->setExpanded(false);
}

TEST_F(ToolboxTest, DamagedLibraryIsToldOnce) {
    {
        // The file is written before the program starts, because the library is read during the
        // start. The inner block closes the file, so its bytes are on disk by then.
        QFile file(InstallFile("components.qvp"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given because the data holds a zero byte, where a plain C string would
        // end. Five escaped bytes and eleven letters make 16.
        file.write(QByteArray("\xff\xff\x67\x00\x0bTComponents", 16));
    }
    fw::test::MessageScript messages;
    messages.Expect(kIdpComponentsFileDamaged);
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    // The whole list of shown ids is compared, so a second telling during the start or the event
    // processing after it would fail.
    EXPECT_EQ(messages.ShownIds(), (std::vector<unsigned>{kIdpComponentsFileDamaged}));
    // The damaged file must survive under another name, so its contents are not lost.
    EXPECT_TRUE(QFile::exists(InstallFile("components.qvp.bad")));
}

} // namespace
