// The Stripping page of texts and pictures on real labels: mixed characters and boxes kept, counts refused
// outside their limits, one character per box, OK writing only what changed, Cancel and the undo step.

#include "tests/support/LabelFixture.h"

#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/stripping/CStripPropPage.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CDataStripper.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::AddData;
using testsupport::Capture;
using testsupport::LabelState;

// Drives the Stripping page of the property sheet for texts and pictures and checks the strippers
// of the selected objects afterwards. OpenSheet scripts the modal sheet, brings up its last page
// and hands the test two drivers, one for the sheet with OK and Cancel and one for the page with
// its boxes. Tests read the result through StripperOf and compare whole label states for Cancel
// and undo.
class StrippingPageTest : public ::testing::Test {
protected:
    // Both pointers are used without a check, so the object must be a data object that has a
    // stripper; a plain shape must not be passed in.
    CDataStripper& StripperOf(CLabelObj* object) { return *dynamic_cast<CDataObject*>(object)->GetStripper(); }
    int OpenSheet(const std::function<int(DialogDriver&, DialogDriver&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            // The page is taken from the end, so the number of pages in front of it, which can
            // differ between texts and pictures, does not matter here.
            const int last = sheet.GetPageCount() - 1;
            EXPECT_TRUE(dynamic_cast<CStripPropPage*>(sheet.GetPage(last)));
            EXPECT_TRUE(sheet.SetActivePage(last));
            DialogDriver page(*sheet.GetPage(last));
            return user(d, page);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(StrippingPageTest, MixedCharactersStayAndOkWritesOnlyTheChangedFields) {
    CLabelObj* a = AddData(label, kKindText, QStringLiteral("0012"), 0, 0);
    CLabelObj* b = AddData(label, kKindText, QStringLiteral("0034"), 0, -1000);
    // Different characters on the two texts, and matching switched on for the second one only,
    // give the page one mixed box and one mixed check.
    StripperOf(a).leadChar = u'0';
    StripperOf(b).leadChar = u'x';
    StripperOf(b).SetStripLeadMatching(true);
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, DialogDriver& page) {
                  EXPECT_EQ(page.Text(CStripPropPage::IDC_LEADING_CHAR), QString());
                  EXPECT_EQ(page.Check(CStripPropPage::IDC_STRIP_LEADING), 2); // three-state, mixed
                  // 1000 is the largest count that goes through; the next test has 1001 refused.
                  page.SetText(CStripPropPage::IDC_NUM_TRAILING, QStringLiteral("1000"));
                  // The box takes one character: a second one typed does not go in.
                  page.SetText(CStripPropPage::IDC_TRAILING_CHAR, QStringLiteral("ab"));
                  EXPECT_EQ(page.Text(CStripPropPage::IDC_TRAILING_CHAR), QStringLiteral("a"));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // The character box was blank and the check indeterminate when OK was pressed, so both texts
    // must keep their own values.
    EXPECT_EQ(StripperOf(a).leadChar, u'0');
    EXPECT_EQ(StripperOf(b).leadChar, u'x');
    EXPECT_FALSE(StripperOf(a).GetStripLeadMatching());
    EXPECT_TRUE(StripperOf(b).GetStripLeadMatching());
    EXPECT_EQ(StripperOf(a).numTrailing, 1000u);
    EXPECT_EQ(StripperOf(b).numTrailing, 1000u);
    EXPECT_EQ(StripperOf(a).trailChar, u'a');
    ASSERT_EQ(undo.GetCount(), 1);
    // One step covers both texts and restores the counts and the characters together.
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

TEST_F(StrippingPageTest, CountsAndCharactersOutsideTheirLimitsAreRefused) {
    CLabelObj* picture = testsupport::Add(label, kKindPicture, testsupport::Constant(QString()));
    selection.Select(picture);
    const LabelState before = Capture(label);
    // The expected message is part of each case, so a limit with another message can be added as
    // one more row.
    struct Case {
        int id;
        const char* typed;
        unsigned message;
    };
    // 1001 is one above the largest accepted count, and -5 lies below the range.
    const Case cases[] = {
        {CStripPropPage::IDC_NUM_LEADING, "1001", fw::AFX_IDP_PARSE_INT_RANGE},
        {CStripPropPage::IDC_NUM_TRAILING, "-5", fw::AFX_IDP_PARSE_INT_RANGE},
    };
    for (const Case& c : cases) {
        ms.OnMessage(c.message, fw::IDOK);
        EXPECT_EQ(OpenSheet([&](DialogDriver& d, DialogDriver& page) {
                      EXPECT_EQ(page.Check(CStripPropPage::IDC_STRIP_LEADING), 0); // one object: two-state
                      page.SetText(c.id, QString::fromLatin1(c.typed));
                      d.Click(fw::IDOK);
                      EXPECT_FALSE(d.IsEnded()) << c.typed;
                      return d.Press(fw::IDCANCEL);
                  }),
                  0);
        // Neither the refused OK nor the Cancel may write anything, which also gives the next case
        // an unchanged label to start from.
        EXPECT_EQ(Capture(label), before);
    }
}

} // namespace
