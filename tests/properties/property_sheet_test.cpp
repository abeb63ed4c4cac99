// The object property sheet as the selection opens it: which pages and buttons it shows, what it writes back,
// and what Cancel, a refused OK and the orphaned-secondary question leave behind.

#include "tests/support/LabelFixture.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CNamePropPage.h"
#include "properties/CObjPropSheet.h"
#include "properties/CShapeTypeLocationPage.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::AddData;
using testsupport::AddShape;
using testsupport::Capture;

// The page's point on the page in twips, y down from the page's top-left corner.
QPoint PagePoint(const CQVDLabel& label, const CLabelObj& object) {
    // Label coordinates grow upward and the page's corner need not be at zero, so the page's raw
    // position is taken off and y is negated: a remainder of (1440, -1440) comes back as (1440,
    // 1440), one inch right and one inch down.
    QPoint p = object.GetPosition();
    label.GetLayout().GetObjScrCoord(object.GetLabel(), p);
    p -= label.GetLayout().GetRawPosition();
    return QPoint(p.x(), -p.y());
}

// Places the object so that its point lies at (x, y) twips from the page's top-left corner (y down).
void PlaceOnPage(const CQVDLabel& label, CLabelObj& object, int x, int y) {
    // Runs PagePoint backwards: y is flipped, the page's raw position is added, and the offset of
    // the object's own label is taken off, because SetPosition takes coordinates inside that
    // label. With both offsets at zero, (1440, 2880) is stored as (1440, -2880).
    const QPoint offset = label.GetLayout().GetLabelOffset(object.GetLabel());
    const QPoint raw = label.GetLayout().GetRawPosition();
    object.SetPosition(x + raw.x() - offset.x(), -y + raw.y() - offset.y());
}

// Google Test builds a fresh fixture for each test, so label, selection, undo stack and script
// start empty and nothing carries over between tests.
class PropertySheetTest : public ::testing::Test {
protected:
    // The script must be in place before Properties is called, because Properties runs the sheet
    // to its end before it returns. The value returned is that of Properties, not of the script:
    // an accepted sheet gives IDOK or the wizard's id, a cancelled one gives 0.
    int OpenSheet(const std::function<int(CObjPropSheet&, DialogDriver&)>& user, bool readOnly = false) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) { return user(d.Dialog<CObjPropSheet>(), d); });
        return selection.Properties(label, 96, &undo, false, readOnly, 0, 0, nullptr);
    }
    // Declared first and so destroyed last: the selection below holds plain pointers to objects
    // that the label owns.
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

// All three shapes share y and differ somewhere in x, layer, hiding and replication. Writing a
// blank field back on OK would flatten those differences, so the test edits the one shared field
// and checks that the others survive.
TEST_F(PropertySheetTest, MixedFieldsShowEmptyAndOnlyWhatTheUserChangedIsWritten) {
    CLabelObj* a = AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    CLabelObj* b = AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    CLabelObj* c = AddShape(label, kShapeEllipse, 0, 0, 1440, 720);
    PlaceOnPage(label, *a, 1440, 1440);
    PlaceOnPage(label, *b, 1440, 1440);
    PlaceOnPage(label, *c, 2880, 1440);
    // In layer and replication a and b agree and c differs, so a comparison that stopped at the
    // second object would take the values for common ones. Hiding differs between a and b already.
    a->SetLayerID(2);
    b->SetLayerID(2);
    c->SetLayerID(5);
    b->SetHideAtPrint(true);
    a->SetReplication(1);
    b->SetReplication(1);
    c->SetReplication(3);
    selection.SelectList({a, b, c});
    // Taken after the set-up, so that undo is measured against the mixed values and not against
    // newly added shapes.
    const testsupport::LabelState before = Capture(label);

    const int result = OpenSheet([](CObjPropSheet& sheet, DialogDriver& d) {
        // Style and Location; no options page for shapes of two kinds.
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_TRUE(dynamic_cast<CShapeTypeLocationPage*>(sheet.GetPage(1)));
        EXPECT_TRUE(sheet.SetActivePage(1));
        // The page needs a driver of its own: the fields are its children, while OK and Cancel
        // belong to the sheet that d drives.
        DialogDriver page(*sheet.GetPage(1));
        EXPECT_EQ(page.Text(CLocationPageBase::IDC_X), QString()); // 1 and 2 inches
        // The fields show inches at 1440 twips each, so the shared y of 1440 reads "1".
        EXPECT_EQ(page.Text(CLocationPageBase::IDC_Y), QStringLiteral("1"));
        // 2 is the undetermined state of a three-state check box, since b alone is hidden at
        // print; -1 below is a combo box with nothing selected, for layers 2 and 5.
        EXPECT_EQ(page.Check(CLocationPageBase::IDC_HIDE_DURING_PRINT), 2);
        EXPECT_EQ(page.CurSel(CLocationPageBase::IDC_LAYER), -1);
        for (int id : {1038, 1039, 1040, 1041})
            EXPECT_EQ(page.Check(id), 0) << id;
        // Three inches, which is 4320 twips for all three shapes; x is left blank and must stay
        // 1440, 1440 and 2880.
        page.SetText(CLocationPageBase::IDC_Y, QStringLiteral("3"));
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(result, fw::IDOK);
    struct Expect {
        CLabelObj* object;
        int x;
        int layer;
        bool hidden;
        int replication;
    };
    for (const Expect& e : {Expect{a, 1440, 2, false, 1}, Expect{b, 1440, 2, true, 1}, Expect{c, 2880, 5, false, 3}}) {
        EXPECT_EQ(PagePoint(label, *e.object), QPoint(e.x, 3 * 1440));
        EXPECT_EQ(e.object->GetLayerID(), e.layer);
        EXPECT_EQ(e.object->GetHideAtPrint(), e.hidden);
        EXPECT_EQ(e.object->GetReplication(), e.replication);
    }
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{a, b, c}));
    // An assertion that stops the test, because GetTop and Pop below need an entry to work on. One
    // entry has to cover all three objects.
    ASSERT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(undo.GetTop()->GetDescription(), fw::Str(57450));
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

// Cancel has to go back to the objects the sheet started with, past any number of replacements,
// and drop an edit still waiting on another page.
TEST_F(PropertySheetTest, CancelPutsBackEveryObjectAPageReplaced) {
    CLabelObj* a = AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    CLabelObj* b = AddShape(label, kShapeRoundedRectangle, 0, -1000, 1440, 720);
    selection.SelectList({a, b});
    const testsupport::LabelState before = Capture(label);

    const int result = OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
        CPropInterface* page = sheet.GetPage(0);
        // Two replacements in a row make a chain: rectangle to ellipse to line for a. Going back a
        // single step would leave ellipses in the label.
        page->ReplaceShapes(kShapeEllipse);
        page->ReplaceShapes(kShapeLine); // the ellipses are intermediate now
        // A replacement takes over the id of the object it stands for, so a's id now finds a line.
        // Reading a->GetID() here also relies on the replaced object staying alive while the sheet
        // is open.
        EXPECT_TRUE(dynamic_cast<CLine*>(label.GetObject(a->GetID())));
        EXPECT_EQ(page->GetObjects().size(), 2u);
        EXPECT_TRUE(sheet.SetActivePage(1));
        // Typed but not yet written when Cancel comes, so that the edit and the replacements are
        // given up together.
        DialogDriver(*sheet.GetPage(1)).SetText(CLocationPageBase::IDC_X, QStringLiteral("4"));
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_TRUE(undo.IsEmpty());
    // The selection holds the objects the sheet was opened with, which stand in the label again.
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{a, b}));
    // Compared as pointers: equal copies would pass the Capture check but leave the selection
    // pointing at objects outside the label.
    EXPECT_EQ(label.GetObject(a->GetID()), a);
    EXPECT_EQ(label.GetObject(b->GetID()), b);
}

TEST_F(PropertySheetTest, OkKeepsTheReplacementsAndOneUndoTakesThemBack) {
    CLabelObj* a = AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    // Kept beforehand, because after OK a different object stands under this id and a is no longer
    // the one in the label.
    const int id = a->GetID();
    selection.Select(a);
    const testsupport::LabelState before = Capture(label);
    const int result = OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
        sheet.GetPage(0)->ReplaceShapes(kShapeEllipse);
        sheet.GetPage(0)->ReplaceShapes(kShapeRoundedRectangle);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(result, fw::IDOK);
    ASSERT_EQ(selection.GetCount(), 1);
    // The selection must have moved on to the final replacement, the very object the label now
    // holds.
    EXPECT_EQ(selection.GetFirst(), label.GetObject(id));
    EXPECT_TRUE(dynamic_cast<CRoundedRect*>(selection.GetFirst()));
    // Two replacements and the OK make one step, so a single undo leads from the rounded rectangle
    // straight back to the rectangle.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

// The refused OK must leave no trace in the later Cancel: the return value is 0, and neither the
// label nor the undo stack has changed.
TEST_F(PropertySheetTest, ARefusedOkKeepsTheSheetOpenAndACancelReportsNoSuccess) {
    CLabelObj* text = AddData(label, kKindText, "t", 0, 0);
    selection.Select(text);
    const testsupport::LabelState before = Capture(label);
    const int result = OpenSheet([](CObjPropSheet& sheet, DialogDriver& d) {
        EXPECT_TRUE(sheet.SetActivePage(2)); // Name and Location, after Data and Font
        DialogDriver page(*sheet.GetPage(2));
        page.SetText(CLocationPageBase::IDC_X, QStringLiteral("abc"));
        // Click rather than Press, as the script goes on with a sheet that is still open. The text
        // "abc" is no number, so the page refuses it and no result is set.
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_TRUE(sheet.GetResult().empty());
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_FALSE(ms.Messages().empty()); // the number message
}

// The wizard button closes the sheet as OK does: a step is recorded although nothing was edited,
// and the current page is remembered. The caller tells the two apart by the returned id.
TEST_F(PropertySheetTest, WizardAnswersWithItsIdAfterRecording) {
    CLabelObj* text = AddData(label, kKindText, "t", 0, 0);
    selection.Select(text);
    const int result = OpenSheet([](CObjPropSheet&, DialogDriver& d) { return d.Press(CObjPropSheet::ID_WIZARD); });
    EXPECT_EQ(result, CObjPropSheet::ID_WIZARD);
    EXPECT_EQ(undo.GetCount(), 1);
    EXPECT_EQ(selection.GetObjects(), (std::vector<CLabelObj*>{text}));
    EXPECT_EQ(selection.GetLastPages().GetTextPage(), kPageTextData); // the page it was on
}

TEST_F(PropertySheetTest, PagesTitlesAndTheWizardButtonFollowTheObjects) {
    // The page ids stand in tab order and are compared as a whole vector, so a missing, extra or
    // misplaced page fails the case.
    struct Case {
        const char* what;
        std::vector<quint16> kinds;
        bool readOnly;
        QString title;
        std::vector<int> pageIds;
        bool wizard;
    };
    // The wizard button appears for a single editable text, bar code or rich text; a second
    // object, read-only mode, a picture or a shape takes it away. Objects of different kinds share
    // the Location page alone and leave the title empty.
    const Case cases[] = {
        {"one text",
         {kKindText},
         false,
         QStringLiteral("Text Properties"),
         {kPageTextData, kPageFont, kPageNameLocation, kPageStripping},
         true},
        {"two texts",
         {kKindText, kKindText},
         false,
         QStringLiteral("Text Properties"),
         {kPageTextData, kPageFont, kPageNameLocation, kPageStripping},
         false},
        {"read-only text",
         {kKindText},
         true,
         QStringLiteral("Text Properties"),
         {kPageTextData, kPageFont, kPageNameLocation, kPageStripping},
         false},
        {"one bar code",
         {testsupport::BarCode(kCode93)},
         false,
         QStringLiteral("Bar Code Properties"),
         {kPageBarCodeData, kPageBarCodeDimensions, kPageHumanReadable, kPageBarCodeShape, kPageColor,
          kPageNameLocation, kPageStripping},
         true},
        {"one rich text",
         {kKindRichText},
         false,
         QStringLiteral("Rich Text Properties"),
         {kPageRichTextData, kPageAppearance, kPageNameLocation},
         true},
        {"one picture",
         {kKindPicture},
         false,
         QStringLiteral("Picture Properties"),
         {kPagePictureData, kPagePictureDimensions, kPageNameLocation, kPageStripping},
         false},
        {"one shape",
         {testsupport::Shape(kShapeRectangle)},
         false,
         QStringLiteral("Shape Properties"),
         {kPageStyle, kPageLocation, kPageShapeOptions},
         false},
        {"text and rectangle",
         {kKindText, testsupport::Shape(kShapeRectangle)},
         false,
         QString(),
         {kPageLocation},
         false},
    };
    for (const Case& test : cases) {
        label.ResetContents();
        std::vector<CLabelObj*> objects;
        // The high byte of a kind gives its group and the low byte the variant, so shifting by 8
        // recognises a shape of whatever form. Shapes are added without a data source, the other
        // kinds with the constant "d".
        for (quint16 kind : test.kinds)
            objects.push_back((kind >> 8) == (kKindShape >> 8)
                                  ? testsupport::Add(label, kind)
                                  : testsupport::Add(label, kind, testsupport::Constant("d")));
        selection.SelectList(objects);
        OpenSheet(
            [&](CObjPropSheet& sheet, DialogDriver& d) {
                EXPECT_EQ(sheet.windowTitle(), test.title) << test.what;
                std::vector<int> pageIds;
                for (int i = 0; i < sheet.GetPageCount(); ++i)
                    pageIds.push_back(sheet.GetPage(i)->GetPageId());
                EXPECT_EQ(pageIds, test.pageIds) << test.what;
                EXPECT_EQ(sheet.GetDlgItem(CObjPropSheet::ID_WIZARD) != nullptr, test.wizard) << test.what;
                // Cancel keeps a case from passing an undo step or a remembered page on to the
                // next.
                return d.Press(fw::IDCANCEL);
            },
            test.readOnly);
        // Emptied before the next round's ResetContents, so that the selection holds no pointers
        // to objects the label has dropped.
        selection.RemoveAll();
    }
}

TEST_F(PropertySheetTest, TheWizardButtonSitsInTheButtonRowAndCoversNoPage) {
    selection.SelectList({testsupport::Add(label, testsupport::BarCode(kCode93), testsupport::Constant("d"))});
    OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
        // Geometry is read below, so the sheet is shown and pending events are handled first;
        // until then the layout may not have placed the buttons.
        sheet.show();
        QCoreApplication::processEvents();
        const QWidget* wizard = sheet.GetDlgItem(CObjPropSheet::ID_WIZARD);
        const QWidget* ok = sheet.GetDlgItem(fw::IDOK);
        const QWidget* pages = sheet.GetPage(0)->parentWidget();
        EXPECT_TRUE(wizard && ok && pages);
        // EXPECT carries on after a failure, and ASSERT cannot be used in a lambda that returns a
        // value, so this guard keeps null pointers from being used.
        if (!wizard || !ok || !pages) return d.Press(fw::IDCANCEL);
        EXPECT_EQ(wizard->geometry().top(), ok->geometry().top());
        EXPECT_EQ(wizard->size(), ok->size());
        // QRect::right() is left + width - 1: a button at 10 that is 75 wide ends at 84, so one
        // starting at 85 touches it without overlapping.
        EXPECT_LT(wizard->geometry().right(), ok->geometry().left());
        // The page area may lie inside other widgets, so its corner is mapped to the sheet before
        // the two rectangles are compared.
        EXPECT_FALSE(wizard->geometry().intersects(QRect(pages->mapTo(&sheet, QPoint(0, 0)), pages->size())));
        return d.Press(fw::IDCANCEL);
    });
}

TEST_F(PropertySheetTest, AGroupOfTextsGetsTheGroupMenuAndNoSheet) {
    CLabelObj* first = AddData(label, kKindText, "a", 0, 0);
    CLabelObj* second = AddData(label, kKindText, "b", 0, 0);
    selection.SelectList({first, second});
    selection.Group(label);
    int menuFlags = 0;
    // The hook is static and refers to locals of this test, so it has to be cleared below; left in
    // place, a later test could call it after they are gone.
    TSelectList::SetContextMenuHook([&](int flags, QPoint, QWidget*) {
        menuFlags = flags;
        EXPECT_FALSE(selection.IsSheetOpen());
    });
    EXPECT_EQ(selection.Properties(label, 96, &undo, false, false, 5, 5, nullptr), 0);
    TSelectList::SetContextMenuHook(nullptr);
    EXPECT_EQ(menuFlags, 3);
    EXPECT_TRUE(undo.IsEmpty());
    // An empty log shows that no modal dialog ran at all, not merely that none is open now.
    EXPECT_TRUE(ms.Log().empty());
    EXPECT_FALSE(selection.IsSheetOpen());
}

TEST_F(PropertySheetTest, ASheetOpensOnThePageLastUsedForTheKind) {
    CLabelObj* text = AddData(label, kKindText, "t", 0, 0);
    selection.Select(text);
    // The page is remembered by its id, not by its index; the sheet has to look up where that page
    // stands for this object.
    selection.GetLastPages().SetTextPage(kPageNameLocation);
    OpenSheet([](CObjPropSheet& sheet, DialogDriver& d) {
        EXPECT_EQ(sheet.GetStartPage(), 2); // Name and Location, after Data and Font
        EXPECT_TRUE(sheet.GetPage(2)->IsInitialised());
        return d.Press(fw::IDCANCEL);
    });
    // Cancel remembers nothing.
    EXPECT_EQ(selection.GetLastPages().GetTextPage(), kPageNameLocation);
}

// An HIBC Code 39 primary with its secondary; the sheet turns the primary into a Code 128.
class OrphanSecondaryTest : public PropertySheetTest {
protected:
    void SetUp() override {
        primary = static_cast<CCode39*>(AddData(label, testsupport::BarCode(kCode39), "A123", 0, 0));
        primary->type = CCode39::kHIBC;
        secondary = static_cast<CCode39*>(AddData(label, testsupport::BarCode(kCode39), "B", 0, -2000));
        secondary->type = CCode39::kHIBC;
        secondary->secondary = 1;
        // The link is an id, not a pointer. It is broken both when no object has that id and when
        // the primary there has become a Code 128.
        secondary->primaryId = primary->GetID();
        selection.Select(primary);
        before = Capture(label);
    }
    // Pressing OK brings up the orphan question, so a test has to script its answer before calling
    // this.
    int ChangePrimaryToCode128() {
        return OpenSheet([](CObjPropSheet& sheet, DialogDriver& d) {
            sheet.GetPage(0)->ReplaceBarCodes(kCode128);
            return d.Press(fw::IDOK);
        });
    }
    CCode39* primary = nullptr;
    CCode39* secondary = nullptr;
    testsupport::LabelState before;
};

TEST_F(OrphanSecondaryTest, NoPutsEverythingBackAndIsNoSuccess) {
    std::vector<CLabelObj*> orphans;
    // True means that no orphans were found; the last test gets false together with the list.
    EXPECT_TRUE(TSelectList::FindOrphanSecondaryCodes(label, orphans));
    ms.OnMessage(57701, fw::IDNO);
    // OK was pressed, yet answering No makes the call report 0, as a cancelled sheet does.
    EXPECT_EQ(ChangePrimaryToCode128(), 0);
    EXPECT_EQ(ms.MessageIds(), (std::vector<unsigned>{57701}));
    EXPECT_EQ(Capture(label), before);
    // Unlike Cancel, which keeps the selection, this way out leaves it empty.
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_TRUE(undo.IsEmpty());
}

TEST_F(OrphanSecondaryTest, YesDeletesTheOrphansInsideTheOneUndoStep) {
    // Read now, because the secondary is deleted by the answer Yes and must not be used
    // afterwards.
    const int secondaryId = secondary->GetID();
    ms.OnMessage(57701, fw::IDYES);
    EXPECT_EQ(ChangePrimaryToCode128(), fw::IDOK);
    EXPECT_EQ(label.GetObject(secondaryId), nullptr);
    ASSERT_EQ(selection.GetCount(), 1);
    EXPECT_TRUE(dynamic_cast<CCode128*>(selection.GetFirst()));
    // The new Code 128 and the deleted secondary share one step, so one undo brings back both the
    // primary and its secondary.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(OrphanSecondaryTest, ASecondaryWithoutItsPrimaryIsAnOrphan) {
    // RemoveObject hands over ownership; holding the result keeps the primary alive outside the
    // label, while its id no longer finds anything there.
    std::unique_ptr<CLabelObj> gone = label.RemoveObject(primary->GetID());
    std::vector<CLabelObj*> orphans;
    EXPECT_FALSE(TSelectList::FindOrphanSecondaryCodes(label, orphans));
    EXPECT_EQ(orphans, (std::vector<CLabelObj*>{secondary}));
}

} // namespace
