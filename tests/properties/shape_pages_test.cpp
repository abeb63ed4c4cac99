// The shape sheet's pages (Style, and the Rectangle, Rounded Rectangle, Ellipse and Line Options pages) on
// real labels: what they show for one and for several shapes, that OK writes exactly what the user changed,
// that Cancel leaves the label as it was, and that the sheet's undo step takes the change back.

#include "tests/support/LabelFixture.h"

#include "app/controls/CColorCombo.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/shape/CLineOptionsPage.h"
#include "properties/shape/CLinePreview.h"
#include "properties/shape/CRectangleOptions.h"
#include "properties/shape/CRoundRectOptionsPage.h"
#include "properties/shape/CShapeStylePage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::AddLine;
using testsupport::AddShape;
using testsupport::Capture;
using testsupport::LabelState;

// Drives the shape property sheet through a scripted modal dialog and compares the label before
// and after. A test puts shapes on the label, selects them, captures the state and calls OpenSheet
// with a callback, which plays the user while the sheet is open and ends it with Press. Label,
// selection, undo stack and script are shared by the sheets that one test opens, so a second sheet
// starts from whatever the first one left. A refused value brings up a message box, and its answer
// has to be scripted before the sheet opens.
class ShapePagesTest : public ::testing::Test {
protected:
    // Installs the handler first, because the sheet opens and closes inside Properties. The
    // handler captures the callback by reference, so it is good only until this call returns, and
    // a further sheet needs a further OpenSheet. The result is IDOK after OK and 0, not IDCANCEL,
    // after Cancel.
    int OpenSheet(const std::function<int(CObjPropSheet&, DialogDriver&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) { return user(d.Dialog<CObjPropSheet>(), d); });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    // The page of that class, shown as the user would show it.
    template <class Page> DialogDriver ShowPage(CObjPropSheet& sheet) {
        // Searches by class and not by index, because the number of pages depends on the
        // selection: three for one rectangle, two for a rectangle with an ellipse.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (dynamic_cast<Page*>(sheet.GetPage(i))) {
                EXPECT_TRUE(sheet.SetActivePage(i));
                return DialogDriver(*sheet.GetPage(i));
            }
        // ADD_FAILURE marks the test as failed but does not leave the function, so page 0 stands
        // in to give the callback a driver to go on with.
        ADD_FAILURE() << "no such page";
        return DialogDriver(*sheet.GetPage(0));
    }
    // Declared before the selection and the undo stack, so it is destroyed after them; the
    // selection is given pointers to objects on this label.
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(ShapePagesTest, StylePageShowsOneShapeAndWritesOnlyTheChangedFields) {
    auto* rect = static_cast<CRectangle*>(AddShape(label, kShapeRectangle, 0, 0, 1440, 720));
    rect->SetColor(fw::RGB(255, 0, 0));
    rect->SetPenWidth(40);
    rect->SetFillPattern(CShape::kSolid);
    selection.Select(rect);
    const LabelState before = Capture(label);

    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  EXPECT_EQ(sheet.GetPageCount(), 3);
                  DialogDriver page = ShowPage<CShapeStylePage>(sheet);
                  EXPECT_EQ(page.CurSel(CShapeStylePage::IDC_SHAPE_TYPE), 0); // Rectangle
                  // The box shows points and the shape stores twips, 20 to the point: the 40 set
                  // above reads 2.
                  EXPECT_EQ(page.Text(CShapeStylePage::IDC_OUTLINE_WIDTH), QStringLiteral("2"));
                  EXPECT_EQ(page.CurSel(CShapeStylePage::IDC_FILL_PATTERN), int(CShape::kSolid));
                  EXPECT_EQ(page.CurSel(CShapeStylePage::IDC_FOREGROUND), 9); // Red
                  EXPECT_EQ(page.CurSel(CShapeStylePage::IDC_BACKGROUND), 0); // Transparent
                  page.SelectIndex(CShapeStylePage::IDC_FOREGROUND, 12);      // Blue
                  page.SelectIndex(CShapeStylePage::IDC_FILL_PATTERN, 4);     // cross hatch
                  // 3.5 points times 20 gives the 70 expected after OK; a fraction in the box must
                  // survive the conversion.
                  page.SetText(CShapeStylePage::IDC_OUTLINE_WIDTH, QStringLiteral("3.5"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(rect->color, fw::RGB(0, 0, 255));
    EXPECT_EQ(rect->fillPattern, 4);
    EXPECT_EQ(rect->penWidth, 70);
    // Taking the three changes back by hand gives the label as it was: nothing else was written.
    rect->SetColor(fw::RGB(255, 0, 0));
    rect->SetFillPattern(CShape::kSolid);
    rect->SetPenWidth(40);
    EXPECT_EQ(Capture(label), before);
    // The edited values go back in before the undo step runs. Without this the label would already
    // equal the captured state, and the last comparison would pass even if Undo did nothing.
    rect->SetColor(fw::RGB(0, 0, 255));
    rect->SetFillPattern(4);
    rect->SetPenWidth(70);
    // Three changed fields and one OK make a single step, so one Undo has to restore all of them.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(ShapePagesTest, MixedShapesShowNothingAndKeepTheirOwnValues) {
    auto* rect = static_cast<CShape*>(AddShape(label, kShapeRectangle, 0, 0, 1440, 720));
    auto* oval = static_cast<CShape*>(AddShape(label, kShapeEllipse, 0, -1000, 2000, 500));
    rect->SetPenColor(fw::RGB(255, 0, 0));
    rect->SetFillPattern(2);
    oval->SetPenWidth(60);
    oval->SetRotation(90);
    // The two shapes now differ in kind, pen colour, fill pattern, pen width and rotation but
    // share the foreground colour, so the page has both blank and filled fields to show.
    selection.SelectList({rect, oval});
    const LabelState before = Capture(label);

    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  EXPECT_EQ(sheet.GetPageCount(), 2); // no options page for two kinds
                  DialogDriver page = ShowPage<CShapeStylePage>(sheet);
                  for (int id : {CShapeStylePage::IDC_SHAPE_TYPE, CShapeStylePage::IDC_FILL_PATTERN,
                                 CShapeStylePage::IDC_OUTLINE_COLOR})
                      EXPECT_EQ(page.CurSel(id), -1) << id;
                  EXPECT_EQ(page.Text(CShapeStylePage::IDC_OUTLINE_WIDTH), QString());
                  EXPECT_EQ(page.Text(CShapeStylePage::IDC_ROTATION), QString());
                  EXPECT_EQ(page.CurSel(CShapeStylePage::IDC_FOREGROUND), 0); // both black
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // A blank field means "leave alone". If OK wrote the blanks or the -1 selections back, at
    // least one of the shapes would lose its own value here.
    EXPECT_EQ(Capture(label), before);

    // A width typed over shapes that disagreed is written to both; Cancel after typing changes nothing.
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  ShowPage<CShapeStylePage>(sheet).SetText(CShapeStylePage::IDC_OUTLINE_WIDTH, QStringLiteral("5"));
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  ShowPage<CShapeStylePage>(sheet).SetText(CShapeStylePage::IDC_OUTLINE_WIDTH, QStringLiteral("5"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // 5 points are 100 twips. The rectangle had its default width and the ellipse 60, so both
    // really change.
    EXPECT_EQ(rect->penWidth, 100);
    EXPECT_EQ(oval->penWidth, 100);
    // The colour and the rotation were blank on the page as well, but nobody typed there, so each
    // shape keeps its own.
    EXPECT_EQ(rect->penColor, fw::RGB(255, 0, 0));
    EXPECT_EQ(oval->GetRotation(), 90.0f);
}

TEST_F(ShapePagesTest, OutlineWidthsOutsideTheRangeAreRefused) {
    CLabelObj* rect = AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    CLabelObj* oval = AddShape(label, kShapeEllipse, 0, 0, 1440, 720);
    // Gives the ellipse another width than the rectangle, so that with both selected the box
    // starts blank. The range check has to work from a blank start as well as from a shown value.
    static_cast<CShape*>(oval)->SetPenWidth(60);
    for (const bool mixed : {false, true}) {
        // Both vector types are spelled out because a conditional expression cannot choose between
        // two bare braced lists.
        selection.SelectList(mixed ? std::vector<CLabelObj*>{rect, oval} : std::vector<CLabelObj*>{rect});
        // One value lies below the accepted range and two above it; 100.5 shows that a fraction
        // over the limit is not rounded down into it.
        for (const char* typed : {"0.2", "100.5", "1500"}) {
            const LabelState before = Capture(label);
            // Scripts the answer to the range message for this round; it must be there before the
            // sheet opens, since the message comes up while OK is being handled.
            ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
            EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                          ShowPage<CShapeStylePage>(sheet).SetText(CShapeStylePage::IDC_OUTLINE_WIDTH,
                                                                   QString::fromLatin1(typed));
                          // Click and not Press, because this OK is expected to fail: the callback
                          // has to go on, see that the sheet is still open and then close it with
                          // Cancel.
                          d.Click(fw::IDOK);
                          EXPECT_FALSE(d.IsEnded()) << typed;
                          return d.Press(fw::IDCANCEL);
                      }),
                      0);
            EXPECT_EQ(Capture(label), before) << typed;
        }
    }
}

TEST_F(ShapePagesTest, ChoosingAnotherShapeTypeReplacesTheShapesAndTheOptionsPage) {
    CLabelObj* rect = AddShape(label, kShapeRectangle, 0, 0, 1440, 720);
    CLabelObj* oval = AddShape(label, kShapeEllipse, 0, -1000, 1440, 720);
    selection.SelectList({rect, oval});
    const LabelState before = Capture(label);
    // Cancel has to run first. It leaves the rectangle and the ellipse in place, so the OK round
    // starts from the same label; after OK both shapes are of another class.
    for (const int answer : {int(fw::IDCANCEL), int(fw::IDOK)}) {
        const int result = OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
            DialogDriver page = ShowPage<CShapeStylePage>(sheet);
            page.SelectIndex(CShapeStylePage::IDC_SHAPE_TYPE, 3); // Line
            // Two kinds start without an options page, so picking one type for both adds it as the
            // third page, index 2.
            EXPECT_EQ(sheet.GetPageCount(), 3);
            EXPECT_TRUE(dynamic_cast<CLineOptionsPage*>(sheet.GetPage(2)));
            page.SelectIndex(CShapeStylePage::IDC_SHAPE_TYPE, 1); // Rounded Rectangle
            // The count stays at three: the options page of the second choice takes the place of
            // the line page and is not added behind it.
            EXPECT_EQ(sheet.GetPageCount(), 3);
            EXPECT_TRUE(dynamic_cast<CRoundRectOptionsPage*>(sheet.GetPage(2)));
            return d.Press(answer);
        });
        if (answer == fw::IDCANCEL) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Capture(label), before);
        }
    }
    // The shapes are read from the selection again and not through the pointers from the start,
    // because a change of type puts objects of another class in their place. The selection must
    // follow to the new ones.
    ASSERT_EQ(selection.GetObjects().size(), 2u);
    for (CLabelObj* object : selection.GetObjects())
        EXPECT_TRUE(dynamic_cast<CRoundedRect*>(object));
    // One step for two replaced shapes, and none from the cancelled round before it.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(ShapePagesTest, BoxSizesAreWrittenOnlyWhenWidthAndHeightAreBothKnown) {
    auto* a = static_cast<CShape*>(AddShape(label, kShapeRectangle, 0, 0, 1440, 720));
    // Same width as the first box but twice the height, so the page shows 1 inch for the width and
    // nothing for the height.
    auto* b = static_cast<CShape*>(AddShape(label, kShapeRectangle, 0, -2000, 1440, 1440));
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  DialogDriver page = ShowPage<CRectangleOptions>(sheet);
                  EXPECT_EQ(page.Text(CBoxOptionsPage::IDC_WIDTH), QStringLiteral("1"));
                  EXPECT_EQ(page.Text(CBoxOptionsPage::IDC_HEIGHT), QString());
                  page.SetText(CBoxOptionsPage::IDC_WIDTH, QStringLiteral("2"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // A size needs both numbers. With the height still blank, the typed width of 2 is dropped at
    // OK without a message and neither box changes.
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  DialogDriver page = ShowPage<CRectangleOptions>(sheet);
                  page.SetText(CBoxOptionsPage::IDC_WIDTH, QStringLiteral("2"));
                  page.SetText(CBoxOptionsPage::IDC_HEIGHT, QStringLiteral("0.25"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // At 1440 twips to the inch, 2 gives 2880 and 0.25 gives 360. The height is negative because y
    // points up on the label and the box extends downwards from its origin.
    for (CShape* shape : {a, b})
        EXPECT_EQ(shape->GetSize(), QSize(2880, -360));
}

TEST_F(ShapePagesTest, RoundedRectangleCornersAndRangesOfTheBoxPages) {
    auto* rounded = static_cast<CRoundedRect*>(AddShape(label, kShapeRoundedRectangle, 0, 0, 1440, 720));
    selection.Select(rounded);
    const LabelState before = Capture(label);
    ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  DialogDriver page = ShowPage<CRoundRectOptionsPage>(sheet);
                  // 0.2 inch is a corner of 288 twips, the value that is put back by hand at the
                  // end.
                  EXPECT_EQ(page.Text(CRoundRectOptionsPage::IDC_CORNER_WIDTH), QStringLiteral("0.2"));
                  page.SetText(CRoundRectOptionsPage::IDC_CORNER_WIDTH, QStringLiteral("1000.5"));
                  d.Click(fw::IDOK);
                  EXPECT_FALSE(d.IsEnded());
                  // A refused OK leaves the sheet usable: the value is corrected in the same box
                  // and the next OK is accepted, with 0.5 inch stored as 720 twips.
                  page.SetText(CRoundRectOptionsPage::IDC_CORNER_WIDTH, QStringLiteral("0.5"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(rounded->cornerWidth, 720);
    // Width and height of the corner are separate fields, so the untouched height stays at 288.
    EXPECT_EQ(rounded->cornerHeight, 288);
    // With the corner width put back, the label must equal the captured one, which shows that OK
    // wrote no other field.
    rounded->cornerWidth = 288;
    EXPECT_EQ(Capture(label), before);
}

TEST_F(ShapePagesTest, LineOptionsShowMixedStylesAndWriteLengthDashAndSpace) {
    CLine* solid = AddLine(label, QPoint(0, 0), QPoint(1440, 0));
    // Twice as long as the solid line, so the length is mixed too, while the dash length is the
    // same on both and can be shown.
    CLine* dashed = AddLine(label, QPoint(0, -500), QPoint(2880, -500));
    dashed->style = CLine::kDashed;
    selection.SelectList({solid, dashed});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  DialogDriver page = ShowPage<CLineOptionsPage>(sheet);
                  EXPECT_EQ(page.CurSel(CLineOptionsPage::IDC_STYLE), -1);
                  EXPECT_EQ(page.Text(CLineOptionsPage::IDC_LENGTH), QString());
                  EXPECT_EQ(page.Text(CLineOptionsPage::IDC_DASH), QStringLiteral("7.2"));
                  EXPECT_FALSE(page.Enabled(CLineOptionsPage::IDC_PREVIEW)); // two lines: no preview
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(Capture(label), before);

    // Continues with the dashed line alone, so the solid line can show at the end that an
    // unselected object is left out.
    selection.Select(dashed);
    ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d) {
                  DialogDriver page = ShowPage<CLineOptionsPage>(sheet);
                  EXPECT_TRUE(page.Enabled(CLineOptionsPage::IDC_PREVIEW));
                  page.SetText(CLineOptionsPage::IDC_DASH, QStringLiteral("9000.5"));
                  d.Click(fw::IDOK);
                  EXPECT_FALSE(d.IsEnded());
                  page.SetText(CLineOptionsPage::IDC_DASH, QStringLiteral("10"));
                  page.SetText(CLineOptionsPage::IDC_LENGTH, QStringLiteral("3"));
                  // The preview line takes the values of the page as they are typed.
                  auto& preview = sheet.GetPage(2)->findChild<CLinePreview*>()->GetLine();
                  // The dash box counts 20 units to the point like the outline width, so the typed
                  // 10 is already 200 in the preview before OK.
                  EXPECT_EQ(preview.dashLength, 200);
                  EXPECT_EQ(preview.style, CLine::kDashed);
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(dashed->dashLength, 200);
    // 3 inches at 1440 twips each. The line was 2880 long, so this value can only come from the
    // typed length.
    EXPECT_EQ(dashed->GetLength(), 3 * 1440);
    EXPECT_EQ(solid->dashLength, CLine::DEFAULT_DASHLENGTH);
}

} // namespace
