// The object browser in the running program: it lists the active label's bar codes, texts, rich texts and
// pictures (group members too) under their data sources' names and the objects bound to each database
// connection, follows adds, deletes, undos and renames by the change and the label window the user activates,
// and selects in both directions.

#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/settings/TPreferences.h"
#include "app/toolbox/TObjectBrowserTree.h"
#include "app/toolbox/TToolbox.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CQuorviID32View.h"
#include "wizards/database/TDataSourceTree.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

class ObjectBrowserTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(StartProgram());
        QCoreApplication::processEvents();
        fw::ChildFrame* child = CMainFrame::Instance()->MDIGetActive();
        view = child ? dynamic_cast<CQuorviID32View*>(child->GetActiveView()) : nullptr;
        ASSERT_NE(view, nullptr);
        browser = CMainFrame::Instance()->GetToolbox()->GetObjectBrowser();
        ASSERT_NE(browser, nullptr);
    }

    CQVDLabel& Label() { return view->GetDocument()->GetLabel(); }

    CLabelObj* Add(quint16 kind, const QString& sourceName, std::unique_ptr<CDataSource> source = nullptr) {
        std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kind);
        CLabelObj* raw = object.get();
        if (!source && kind != quint16(kKindShape + kShapeRectangle))
            source = CObjectFactory::CreateDataSource(kSourceConstant);
        if (source) {
            source->SetName(sourceName);
            Label().AddObject(std::move(object), std::move(source));
        } else {
            Label().AddObject(std::move(object), -1);
        }
        view->GetDocument()->SetModifiedFlag(true);
        return raw;
    }

    QStringList Children(const QTreeWidgetItem* parent) const {
        QStringList captions;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            captions << parent->child(i)->text(0);
        return captions;
    }
    QStringList Category(int category) const { return Children(browser->GetCategoryItem(category)); }

    CQuorviID32View* view = nullptr;
    TObjectBrowserTree* browser = nullptr;
};

TEST_F(ObjectBrowserTest, ListsDataObjectsByKindAndFollowsEveryChange) {
    EXPECT_EQ(browser->GetDocument(), view->GetDocument()) << "the activated view registered the browser";
    ASSERT_NE(browser->GetRoot(), nullptr);
    EXPECT_EQ(browser->GetRoot()->text(0), QStringLiteral("All Objects"));
    EXPECT_EQ(Children(browser->GetRoot()), (QStringList{"Bar Codes", "Data Sources", "Images", "Rich Text", "Text"}));

    CLabelObj* name = Add(kKindText, QStringLiteral("Name"));
    Add(quint16(kKindBarCode | kCode128), QStringLiteral("Code"));
    Add(quint16(kKindShape + kShapeRectangle), QString());
    CLabelObj* city = Add(kKindText, QStringLiteral("City"));
    EXPECT_EQ(Category(TObjectBrowserTree::kBarCodes), QStringList{"Code"});
    EXPECT_EQ(Category(TObjectBrowserTree::kText), (QStringList{"City", "Name"})) << "sorted; no rectangle";

    // Grouped members stay listed.
    view->selection.SelectList({name, city});
    view->OnEditGroup();
    EXPECT_EQ(Category(TObjectBrowserTree::kText), (QStringList{"City", "Name"}));

    // A rename changes the row in place.
    QTreeWidgetItem* row = browser->FindObjectItem(name->GetID());
    ASSERT_NE(row, nullptr);
    Label().GetDataSource(name)->SetName(QStringLiteral("Customer"));
    view->GetDocument()->SetModifiedFlag(true);
    EXPECT_EQ(browser->FindObjectItem(name->GetID()), row);
    EXPECT_EQ(row->text(0), QStringLiteral("Customer"));

    // Delete and undo.
    view->OnEditUndo(); // the grouping
    CLabelObj* standing = Label().GetObject(city->GetID());
    ASSERT_NE(standing, nullptr);
    view->selection.Select(standing);
    const int cityId = city->GetID();
    view->OnEditDelete();
    EXPECT_EQ(Category(TObjectBrowserTree::kText), QStringList{"Customer"});
    EXPECT_EQ(browser->FindObjectItem(cityId), nullptr);
    view->OnEditUndo();
    EXPECT_EQ(Category(TObjectBrowserTree::kText), (QStringList{"City", "Customer"}));
}

TEST_F(ObjectBrowserTest, ConnectionsListTheirBoundObjects) {
    Label().GetDataSources()->Add(std::make_unique<TDataSource>(QStringLiteral("Orders"), QStringLiteral("x")));
    for (const char* field : {"Ship To", "Bill To"}) {
        auto source = std::make_unique<CDBSource>();
        source->SetDataSourceName(QStringLiteral("orders")); // matched without letter case
        source->SetDataField(QString::fromUtf8(field));
        Add(kKindText, QString::fromUtf8(field), std::move(source));
    }
    EXPECT_EQ(Category(TObjectBrowserTree::kDataSources), QStringList{"Orders"});
    EXPECT_EQ(Children(browser->GetCategoryItem(TObjectBrowserTree::kDataSources)->child(0)),
              (QStringList{"Bill To", "Ship To"}));
    EXPECT_EQ(Category(TObjectBrowserTree::kText), (QStringList{"Bill To", "Ship To"}));
}

TEST_F(ObjectBrowserTest, SelectionGoesBothWaysAndAGoneObjectIsNeverReached) {
    CLabelObj* first = Add(kKindText, QStringLiteral("First"));
    CLabelObj* second = Add(kKindText, QStringLiteral("Second"));
    // The view's single selection becomes the tree's row; two selected objects leave no row selected.
    view->selection.Select(second);
    EXPECT_EQ(browser->currentItem(), browser->FindObjectItem(second->GetID()));
    view->selection.SelectList({first, second});
    EXPECT_TRUE(browser->selectedItems().isEmpty());

    // A click on a row selects the object in the view; a category changes nothing.
    browser->setCurrentItem(browser->FindObjectItem(first->GetID()));
    ASSERT_EQ(view->selection.GetCount(), 1);
    EXPECT_EQ(view->selection.GetFirst(), first);
    browser->setCurrentItem(browser->GetCategoryItem(TObjectBrowserTree::kText));
    EXPECT_EQ(view->selection.GetFirst(), first);

    // Removed behind the browser's back (no change told yet): the row finds nothing instead of a stale pointer.
    QTreeWidgetItem* row = browser->FindObjectItem(second->GetID());
    std::unique_ptr<CLabelObj> removed = Label().RemoveObject(second->GetID());
    EXPECT_EQ(browser->ObjectOfItem(row), nullptr);
}

TEST_F(ObjectBrowserTest, ClickingAnObjectOnAnotherPageShowsThatPage) {
    CLabelObj* first = Add(kKindText, QStringLiteral("On Page One"));
    const int second = Label().AddPage();
    CLabelObj* other = Add(kKindText, QStringLiteral("On Page Two"));
    other->SetPage(second);
    view->GetDocument()->SetModifiedFlag(true);
    Label().SetCurPage(0);
    browser->setCurrentItem(browser->FindObjectItem(other->GetID()));
    EXPECT_EQ(Label().GetCurPage(), second);
    ASSERT_EQ(view->selection.GetCount(), 1);
    EXPECT_EQ(view->selection.GetFirst(), other);
    browser->setCurrentItem(browser->FindObjectItem(first->GetID()));
    EXPECT_EQ(Label().GetCurPage(), 0);
}

// A double click on an object of another page shows that page, selects the object and opens its property
// sheet; the cancelled sheet leaves the row in place.
TEST_F(ObjectBrowserTest, DoubleClickShowsTheObjectAndOpensItsProperties) {
    Add(kKindText, QStringLiteral("On Page One"));
    const int second = Label().AddPage();
    CLabelObj* other = Add(kKindText, QStringLiteral("On Page Two"));
    other->SetPage(second);
    view->GetDocument()->SetModifiedFlag(true);
    Label().SetCurPage(0);
    browser->expandAll();
    QTreeWidgetItem* row = browser->FindObjectItem(other->GetID());
    ASSERT_NE(row, nullptr);
    browser->scrollToItem(row);
    const QPoint at = browser->visualItemRect(row).center();
    ASSERT_TRUE(browser->viewport()->rect().contains(at));
    bool pageShown = false; // as the sheet opens
    fw::test::ModalScript ms;
    ms.On<CObjPropSheet>([&](fw::test::DialogDriver& d) {
        pageShown = Label().GetCurPage() == second; // the sheet holds the selection while it is open
        return d.Press(fw::IDCANCEL);
    });
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), browser->viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(browser->viewport(), &twice);
    EXPECT_TRUE(pageShown);
    ASSERT_EQ(view->selection.GetCount(), 1);
    EXPECT_EQ(view->selection.GetFirst(), other);
    ASSERT_NE(browser->FindObjectItem(other->GetID()), nullptr);
    EXPECT_EQ(browser->FindObjectItem(other->GetID())->text(0), QStringLiteral("On Page Two"));
}

// The toolbox's trees follow the label window the user activates, and a new label whose label wizard is
// cancelled (as the welcome screen's Blank can end) leaves them on the window that stays.
TEST_F(ObjectBrowserTest, FollowsTheActivatedWindowAndACancelledNewLabelLeavesItOnTheOneThatStays) {
    CQuorviID32Doc* first = view->GetDocument();
    fw::ChildFrame* firstFrame = CMainFrame::Instance()->MDIGetActive();
    fw::App::Instance()->OnCmdMsg(fw::ID_FILE_NEW, nullptr, QVariant());
    QCoreApplication::processEvents();
    fw::ChildFrame* secondFrame = CMainFrame::Instance()->MDIGetActive();
    ASSERT_NE(secondFrame, firstFrame);
    auto* second = dynamic_cast<CQuorviID32Doc*>(secondFrame->GetActiveDocument());
    EXPECT_EQ(browser->GetDocument(), second);
    TDataSourceTree* tree = CMainFrame::Instance()->GetToolbox()->GetDataSourceTree();
    EXPECT_EQ(tree->GetDataSources(), second->GetLabel().GetDataSources());
    CMainFrame::Instance()->MDIActivate(firstFrame);
    QCoreApplication::processEvents();
    EXPECT_EQ(browser->GetDocument(), first);
    EXPECT_EQ(tree->GetDataSources(), first->GetLabel().GetDataSources());

    GetPreferences()->enableWizards = 1;
    TLabelWizard::EnableForNewDocuments(true);
    {
        fw::test::ModalScript ms;
        ms.On<TLabelWizard>([](fw::test::DialogDriver& d) { return d.Press(fw::IDCANCEL); });
        fw::App::Instance()->OnCmdMsg(fw::ID_FILE_NEW, nullptr, QVariant());
        QCoreApplication::processEvents();
    }
    TLabelWizard::EnableForNewDocuments(false);
    ASSERT_EQ(CMainFrame::Instance()->MDIGetActive(), firstFrame) << "the first label window stays";
    EXPECT_EQ(browser->GetDocument(), first);
    EXPECT_EQ(tree->GetDataSources(), first->GetLabel().GetDataSources());
    Add(quint16(kKindBarCode | kCode128), QStringLiteral("Code"));
    EXPECT_EQ(Category(TObjectBrowserTree::kBarCodes), QStringList{"Code"});
}

} // namespace
