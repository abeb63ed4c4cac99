// The toolbox's data-source tree in the running program: its context menu adds a connection through the
// database wizard over a real SQLite file (a second one of the same name is refused with a message), a field
// dragged from it lands on the label as a text bound to that field in one undo step, and removing the
// connection through the same menu asks first.

#include "tests/support/ProgramTest.h"
#include "tests/support/StockDatabase.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "app/toolbox/TToolbox.h"
#include "app/toolbox/TToolboxDataSourceTree.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/popup_menu.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "view/CQuorviID32View.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbConnectionTypePg.h"
#include "wizards/database/TDbFileSettingsPg.h"
#include "wizards/text/TTextWizard.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QTemporaryDir>

#include <any>

namespace {

using fw::test::DialogDriver;

class DataSourceTreeTest : public testsupport::ProgramTest {
protected:
    CQuorviID32View* ActiveView() const {
        fw::ChildFrame* child = CMainFrame::Instance()->MDIGetActive();
        return child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
    }
    TToolboxDataSourceTree* Tree() const { return CMainFrame::Instance()->GetToolbox()->GetToolboxDataSourceTree(); }

    // A right click on the tree at the item (null: below the items), answering its menu with `command`.
    void ChooseFromMenu(QTreeWidgetItem* item, int command) {
        ms.OnStep(std::string(fw::kPopupMenuStep), [command](const std::any&) -> std::any { return command; });
        TToolboxDataSourceTree* tree = Tree();
        const QPoint at = item ? tree->visualItemRect(item).center() : QPoint(5, tree->viewport()->height() - 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &event);
    }

    // The wizard as a user fills it: an SQLite file, the connection named "Stock".
    void ExpectWizard() {
        ms.On<TDatabaseWizard>([this](DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            DialogDriver(wizard.GetTypePage()).SelectString(TDbConnectionTypePg::IDC_KINDS, "SQLite Database File");
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(*wizard.GetSettingsPage()).SetText(TDbFileSettingsPg::IDC_FILE, stock);
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(wizard.GetTestPage()).SetText(TDbConnectionTestPg::IDC_NAME, "Stock");
            return d.Press(fw::ID_WIZFINISH);
        });
    }

    QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& text) {
        parent->setExpanded(true); // a table lists its fields when it is opened
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text) return parent->child(i);
        return nullptr;
    }

    QTemporaryDir files;
    QString stock;
    fw::test::ModalScript ms;
};

TEST_F(DataSourceTreeTest, AddConnectionDragAFieldAndRemoveAskingFirst) {
    stock = stockdb::MakeStock(files);
    ASSERT_TRUE(StartProgram());
    QCoreApplication::processEvents();
    CQuorviID32View* view = ActiveView();
    ASSERT_NE(view, nullptr);
    CQuorviID32Doc& doc = *view->GetDocument();
    TDataSources* sources = doc.GetLabel().GetDataSources();
    TToolboxDataSourceTree* tree = Tree();
    ASSERT_NE(tree, nullptr);
    doc.SetModifiedFlag(false);

    ExpectWizard();
    ChooseFromMenu(nullptr, int(kIdsToolboxAddConnection));
    ASSERT_EQ(sources->GetCount(), 1);
    EXPECT_EQ(sources->GetAt(0)->GetName(), QStringLiteral("Stock"));
    ASSERT_EQ(tree->topLevelItemCount(), 1) << "the new connection shows in the tree";
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Stock"));
    EXPECT_TRUE(doc.IsModified());

    // The same connection again: refused with a message, nothing added.
    {
        fw::test::MessageScript messages;
        messages.Expect(kIdpDataSourceExists);
        ExpectWizard();
        ChooseFromMenu(nullptr, int(kIdsToolboxAddConnection));
        EXPECT_EQ(messages.PendingExpectations(), 0u);
    }
    EXPECT_EQ(sources->GetCount(), 1);

    // The field "Name" of the table "Parts", dragged onto the label with Create Text; the text wizard opens
    // for the one new text.
    QTreeWidgetItem* parts = Child(tree->topLevelItem(0), QStringLiteral("Parts"));
    ASSERT_NE(parts, nullptr);
    QTreeWidgetItem* nameField = Child(parts, QStringLiteral("Name"));
    ASSERT_NE(nameField, nullptr);
    tree->clearSelection();
    nameField->setSelected(true);
    std::unique_ptr<ToolboxMimeData> data = tree->CreateDragData();
    ASSERT_NE(data, nullptr);
    GetPreferences()->enableWizards = 1;
    ms.OnStep(std::string(fw::kPopupMenuStep), [](const std::any&) -> std::any { return int(kIdsToolboxCreateText); });
    ms.On<TTextWizard>([](DialogDriver& d) {
        for (int page = 0; page < 10 && !d.Enabled(fw::ID_WIZFINISH); ++page)
            d.Click(fw::ID_WIZNEXT);
        return d.Press(fw::ID_WIZFINISH);
    });
    fw::Point drop{view->labelOrigin.x() + 720, view->labelOrigin.y() - 720};
    TwipsToPixels(drop);
    const QPoint client = view->LabelToClient(QPoint(drop.x, drop.y));
    ASSERT_TRUE(view->rect().contains(client));
    const size_t objectsBefore = doc.GetLabel().GetAllLabelObjs().size();
    QDragEnterEvent enter(client, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropEvent(QPointF(client), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &dropEvent);
    ASSERT_TRUE(dropEvent.isAccepted());
    ASSERT_EQ(doc.GetLabel().GetAllLabelObjs().size(), objectsBefore + 1);
    ASSERT_EQ(view->undoStack.GetCount(), 1);
    EXPECT_EQ(view->undoStack.GetTop()->GetDescription(), QStringLiteral("Add Label Fields"));
    const auto* field = dynamic_cast<const CDBSource*>(doc.GetLabel().GetDataSource(view->selection.GetFirst()));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetDataSourceName(), QStringLiteral("Stock"));
    EXPECT_EQ(field->GetTable(), QStringLiteral("Parts"));
    EXPECT_EQ(field->GetDataField(), QStringLiteral("Name"));

    // Removing the connection asks first: No keeps it, Yes takes it out of the label and the tree.
    doc.SetModifiedFlag(false);
    for (const int answer : {fw::IDNO, fw::IDYES}) {
        fw::test::MessageScript messages;
        messages.Expect(kIdpRemoveConnection).Answer(answer);
        ChooseFromMenu(tree->topLevelItem(0), int(kIdsToolboxRemoveConnection));
        EXPECT_EQ(messages.PendingExpectations(), 0u);
        EXPECT_EQ(sources->GetCount(), answer == fw::IDNO ? 1 : 0);
        EXPECT_EQ(doc.IsModified(), answer == fw::IDYES);
    }
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

} // namespace
