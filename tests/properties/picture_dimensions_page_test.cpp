// The picture Dimensions page on real labels: sizes with one side mixed, the anchor point shown at once on the
// Name and Location page, the anchor combo of rotated pictures, ranges, Cancel and the undo step.

#include "tests/support/LabelFixture.h"

#include "app/controls/CColorCombo.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CNamePropPage.h"
#include "properties/CObjPropSheet.h"
#include "properties/picture/CImageDimensions.h"
#include "qvd32/objects/CImage.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::Capture;
using testsupport::LabelState;

// Puts pictures of known size and angle on a label and edits them through the real sheet.
// OpenSheet activates the Dimensions page and hands the callback the sheet, the sheet's driver and
// the page's driver. The label is compared with a captured state after each way of closing.
class PictureDimensionsTest : public ::testing::Test {
protected:
    // Takes the height as a positive number and stores it negative, as the label's y runs
    // downwards: 1440 by 720 becomes the size 1440, -720. The data is an empty path, so no picture
    // file is needed.
    CImage* AddPicture(int width, int height, float angle = 0.0f) {
        auto* picture = testsupport::Add<CImage>(label, kKindPicture, testsupport::Constant(QString()));
        picture->SetSize(width, -height);
        picture->SetRotation(angle);
        return picture;
    }
    // Relies on the page order of a picture's sheet: Data at 0, Dimensions at 1, and Name and
    // Location at 2, which the anchor test uses.
    int OpenSheet(const std::function<int(CObjPropSheet&, DialogDriver&, DialogDriver&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            // Data, then Dimensions.
            EXPECT_TRUE(dynamic_cast<CImageDimensions*>(sheet.GetPage(1)));
            EXPECT_TRUE(sheet.SetActivePage(1));
            DialogDriver page(*sheet.GetPage(1));
            return user(sheet, d, page);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(PictureDimensionsTest, ASideTypedOverMixedSidesKeepsEachPicturesOtherSide) {
    CImage* a = AddPicture(1440, 720);
    CImage* b = AddPicture(2880, 720);
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  // The widths 1440 and 2880 differ, so the field is empty; both heights are 720,
                  // which is 0.5 inch.
                  EXPECT_EQ(page.Text(CImageDimensions::IDC_WIDTH), QString());
                  EXPECT_EQ(page.Text(CImageDimensions::IDC_HEIGHT), QStringLiteral("0.5"));
                  EXPECT_EQ(page.Check(CImageDimensions::IDC_PROPORTIONAL), 0); // both off, three-state box
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // The empty width must be read as "no change" at OK, not as zero or as one width for both
    // pictures.
    EXPECT_EQ(Capture(label), before);

    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  page.SetText(CImageDimensions::IDC_HEIGHT, QStringLiteral("2"));
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    EXPECT_EQ(Capture(label), before);

    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  page.SetText(CImageDimensions::IDC_HEIGHT, QStringLiteral("2"));
                  page.SelectIndex(CImageDimensions::IDC_FILL_COLOR, 10); // Red (after Transparent)
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // 2 inches are 2880 units, stored negative. Each picture gets the new height together with its
    // own old width.
    EXPECT_EQ(a->GetSize(), QSize(1440, -2880));
    EXPECT_EQ(b->GetSize(), QSize(2880, -2880));
    EXPECT_EQ(a->GetFillColor(), fw::RGB(255, 0, 0));
    // Only the heights and fill colours changed.
    a->SetSize(1440, -720);
    b->SetSize(2880, -720);
    a->SetFillColor(CImage::DEFAULT_FILLCOLOR);
    b->SetFillColor(CImage::DEFAULT_FILLCOLOR);
    // With height and fill colour set back by hand the state must equal the first one, which shows
    // that OK changed no other property of either picture.
    EXPECT_EQ(Capture(label), before);
}

TEST_F(PictureDimensionsTest, AnAnchorPointShowsOnTheNameAndLocationPageBeforeOk) {
    CImage* picture = AddPicture(1440, 720, 90.0f);
    picture->SetPosition(2880, -2880);
    selection.Select(picture);
    const LabelState before = Capture(label);
    QString shownX;
    EXPECT_EQ(OpenSheet([&](CObjPropSheet& sheet, DialogDriver& d, DialogDriver& page) {
                  EXPECT_TRUE(page.Enabled(CImageDimensions::IDC_ANCHOR)); // 90 degrees
                  EXPECT_EQ(page.CurSel(CImageDimensions::IDC_ANCHOR), 0); // Center
                  auto* name = dynamic_cast<CNamePropPage*>(sheet.GetPage(2));
                  // Taken before the pick, since the position shown depends on which point of the
                  // picture it is measured from.
                  const float x = name->x;
                  page.SelectIndex(CImageDimensions::IDC_ANCHOR, 4); // Right-Bottom
                  // The pick passes from one page to another through the open sheet; nothing has
                  // been written to the label that could explain the new x.
                  EXPECT_NE(name->x, x);
                  EXPECT_EQ(Capture(label), before); // the picture itself waits for OK
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    // Cancel also drops what was only shown on the other page.
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  page.SelectIndex(CImageDimensions::IDC_ANCHOR, 4);
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // The combo's row is not the stored number: row 4 is kept as anchor point 3.
    EXPECT_EQ(picture->GetAnchorPoint(), 3);
    // Applying the anchor must leave the 90 degree rotation alone.
    EXPECT_EQ(picture->GetRotation(), 90.0f);
    ASSERT_EQ(undo.GetCount(), 1);
    // The single step brings back everything that the new anchor changed, so the captured state
    // matches again.
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(PictureDimensionsTest, RotatedPicturesAndSizesOutsideTheRange) {
    CImage* picture = AddPicture(1440, 720, 45.0f);
    selection.Select(picture);
    const LabelState before = Capture(label);
    // Answers the range message, so the refused OK can go on to the check that the sheet is still
    // open.
    ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  // At 45 degrees the anchor can't be chosen, in contrast to the 90 degrees of the
                  // test above.
                  EXPECT_FALSE(page.Enabled(CImageDimensions::IDC_ANCHOR));
                  // This width is a valid number but outside the accepted range, so OK stops at
                  // the page and writes nothing.
                  page.SetText(CImageDimensions::IDC_WIDTH, QStringLiteral("1000.5"));
                  d.Click(fw::IDOK);
                  EXPECT_FALSE(d.IsEnded());
                  return d.Press(fw::IDCANCEL);
              }),
              0);
    EXPECT_EQ(Capture(label), before);
}

} // namespace
