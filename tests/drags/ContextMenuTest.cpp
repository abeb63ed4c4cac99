// The right button: what it selects and which items the object context menu offers.

#include "DragFixture.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ui/commands/popup_menu.h"
#include "framework/ui/dialogs/modal_hook.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CRectangle.h"
#include "view/CEditMenu.h"
#include "view/CQuorviID32View.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>

#include <any>

namespace dragtest {
namespace {

// Keeps the captions of every popup menu that the program would show, and chooses nothing.
class MenuRecorder : public fw::ModalHook {
public:
    void RunDialog(fw::Dialog&) override { ADD_FAILURE() << "no dialog expected"; }
    // Steps other than popup menus get an empty answer. Captions are copied as text, so the record
    // does not depend on how long the menu lives; separators become a bar, which lets tests check
    // the grouping too.
    std::any AnswerStep(std::string_view step, const std::any& request) override {
        if (step != fw::kPopupMenuStep) return {};
        const auto& popup = std::any_cast<const fw::PopupMenuRequest&>(request);
        QStringList items;
        for (const QAction* action : popup.menu->actions())
            items << (action->isSeparator() ? QStringLiteral("|") : action->text());
        menus.push_back(items);
        return 0;
    }
    std::vector<QStringList> menus;
};

// Runs the drag fixture with a recorder installed as the modal hook, so a menu is noted instead of
// waiting for a choice.
class ContextMenuTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        fw::SetModalHook(&recorder);
    }
    void TearDown() override {
        // The hook is a plain pointer to a member of this fixture, so it is taken out before the
        // window closes and the recorder is destroyed.
        fw::SetModalHook(nullptr);
        DragTest::TearDown();
    }
    // sendEvent returns only after the view has handled the event, so the selection and the
    // recorded menu can be checked straight away. The point is in client pixels.
    void RightClick(QPoint point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, View().mapToGlobal(point));
        QApplication::sendEvent(&View(), &event);
    }
    // The per-kind items of the last menu: what lies between the edit commands and Create Custom Object.
    QStringList KindItems() const {
        // A marker instead of an empty list keeps a menu that did not appear apart from one
        // without items for the kind.
        if (recorder.menus.empty()) return {QStringLiteral("no menu")};
        // Four items in front and two behind are cut off, so a menu of 8 entries leaves 2: a
        // separator and one command.
        QStringList items = recorder.menus.back();
        // Cut, Copy, Paste, Delete first; a separator and Create Custom Object last.
        return items.mid(4, items.size() - 6);
    }
    // The position is in label twips. The returned id is what a secondary code stores as primaryId
    // to point at its primary; the tests pass -1 where there is none.
    int AddCode39(int type, int secondary, int primaryId, QPoint at) {
        auto code = std::make_unique<CCode39>();
        code->type = quint8(type);
        code->secondary = secondary;
        code->primaryId = primaryId;
        code->SetPosition(at.x(), at.y());
        auto source = std::make_unique<CDataSource>();
        source->SetData(QStringLiteral("A123"));
        return Label().AddObject(std::move(code), std::move(source));
    }
    MenuRecorder recorder;
};

TEST_F(ContextMenuTest, AnUnselectedObjectBecomesTheSelectionAndShowsItsKind) {
    // The line is left out of this selection, so clicking it must replace both objects.
    View().selection.SelectList(std::vector<CLabelObj*>{Box(), Picture()});
    RightClick(ClientOf({900, -1500})); // on the line
    EXPECT_EQ(View().selection.GetCount(), 1);
    EXPECT_EQ(View().selection.GetFirst(), Line());
    ASSERT_EQ(recorder.menus.size(), 1u);
    EXPECT_EQ(recorder.menus.back().size(), 8);
    EXPECT_EQ(KindItems(), QStringList({"|", "Shape Properties ..."}));
}

TEST_F(ContextMenuTest, OneOfSeveralSelectedKeepsTheSelection) {
    View().selection.SelectList(std::vector<CLabelObj*>{Box(), Picture()});
    // The centre of the box, which is already selected. The menu then combines the items for both
    // selected kinds.
    RightClick(ClientOf({750, -600})); // on the box
    EXPECT_EQ(View().selection.GetCount(), 2);
    ASSERT_EQ(recorder.menus.size(), 1u);
    EXPECT_EQ(KindItems(), QStringList({"|", "Label Layout ... ", "Shape Properties ...", "Image Properties ..."}));
}

TEST_F(ContextMenuTest, EmptySpaceEmptiesTheSelectionAndOffersTheLayout) {
    SelectOnly(Box());
    // Inside the label of 4320 by 2880 twips, but on none of its three objects.
    RightClick(ClientOf({3900, -2500}));
    EXPECT_TRUE(View().selection.IsEmpty());
    ASSERT_EQ(recorder.menus.size(), 1u);
    EXPECT_EQ(recorder.menus.back().size(), 8);
    EXPECT_EQ(KindItems(), QStringList({"|", "Label Layout ... "}));
}

TEST_F(ContextMenuTest, HibcBarCodesOfferTheirLinkedCode) {
    // A HIBC code without a partner, a linked pair and an ordinary code. The primary is added
    // before its secondary, because the secondary needs its id.
    const int lone = AddCode39(CCode39::kHIBC, 0, -1, {300, -2000});
    const int primary = AddCode39(CCode39::kHIBC, 0, -1, {2000, -1600});
    AddCode39(CCode39::kHIBC, 1, primary, {2000, -2300});
    const int plain = AddCode39(0, 0, -1, {3300, -300});
    struct Case {
        int id;
        QStringList expected;
    } const cases[] = {
        {lone, {"|", "BarCode Properties ... ", "Create Secondary Bar Code..."}},
        {primary, {"|", "BarCode Properties ... ", "Select Secondary Bar Code"}},
        {plain, {"|", "BarCode Properties ... "}},
    };
    for (const Case& c : cases) {
        const CLabelObj* code = Label().GetObject(c.id);
        ASSERT_NE(code, nullptr);
        // An expected list of three entries is one with a HIBC command, so the mask must be
        // nonzero for exactly those codes.
        EXPECT_EQ(GetHibcMenuMask(code, Label()) != 0, c.expected.size() == 3);
        SelectOnly(Label().GetObject(c.id));
        const TwRect box = code->GetBoundingBox();
        // The click goes to the middle of the bounding box, so it does not depend on how wide the
        // bar code turns out.
        RightClick(ClientOf({(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
        EXPECT_EQ(View().selection.GetFirst(), code);
        EXPECT_EQ(KindItems(), c.expected) << c.id;
    }
    // The secondary itself leads back to its primary.
    const CLabelObj* secondary = FindHibcSecondary(Label().GetObject(primary), Label());
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(GetHibcMenuMask(secondary, Label()), int(kEditMenuSelectPrimary));
}

TEST_F(ContextMenuTest, APrintOnlyDocumentIgnoresTheRightButton) {
    Doc().SetRestrictedAccess(true);
    SelectOnly(Box());
    // The click is on the line while the box is selected; with access restricted, neither the
    // selection changes nor a menu appears.
    RightClick(ClientOf({900, -1500}));
    EXPECT_EQ(View().selection.GetFirst(), Box());
    EXPECT_TRUE(recorder.menus.empty());
}

TEST(EditMenuTest, BuildsOnceWithTheItemsOfTheMask) {
    CEditMenu menu;
    EXPECT_TRUE(menu.GetItems().empty());
    ASSERT_TRUE(menu.Build(kEditMenuText | kEditMenuRichText | kEditMenuCreateSecondary | kEditMenuSelectPrimary));
    QStringList ids;
    for (const fw::PopupItem& item : menu.GetItems())
        ids << (item.separator ? QStringLiteral("|") : QString::number(item.id));
    // Of the HIBC items only the first that is set; the rich text item before the bar code's place.
    EXPECT_EQ(ids, QStringList({"57635", "57634", "57637", "38951", "|", "32788", "57470", "57698", "|", "333"}));
    // A second Build is refused and leaves the ten items of the first in place, even with a
    // different mask.
    EXPECT_FALSE(menu.Build(kEditMenuShape));
    EXPECT_EQ(menu.GetItems().size(), 10u);
}

} // namespace
} // namespace dragtest
