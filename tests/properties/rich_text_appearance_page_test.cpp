// The rich-text Appearance page on real labels: box size, fitting and its font-size range, vertical alignment
// and right-angle rotation, with mixed values kept, refusals, Cancel and the undo step.

#include "tests/support/LabelFixture.h"

#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/richtext/CRichTextAppearancePage.h"
#include "qvd32/objects/CRichText.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::Capture;
using testsupport::LabelState;

class RichTextAppearanceTest : public ::testing::Test {
protected:
    // Heights are passed as negative numbers because y grows upward and the box extends down from
    // its position: -1440 is a box one inch high.
    CRichText* AddRich(int width, int height) {
        auto* rich = testsupport::Add<CRichText>(label, kKindRichText, testsupport::Constant("r"));
        rich->SetSize(width, height);
        return rich;
    }
    // The script gets two drivers, the sheet's for OK and Cancel and the page's for the fields.
    // The page is made active first, so the tests work on the page the user would see.
    int OpenSheet(const std::function<int(DialogDriver&, DialogDriver&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            EXPECT_TRUE(dynamic_cast<CRichTextAppearancePage*>(sheet.GetPage(1))); // after Data
            EXPECT_TRUE(sheet.SetActivePage(1));
            DialogDriver page(*sheet.GetPage(1));
            return user(d, page);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(RichTextAppearanceTest, OneBoxShowsItsSizeAndOkWritesWhatChanged) {
    CRichText* rich = AddRich(2880, -1440);
    rich->SetRotation(90.0f);
    selection.Select(rich);
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, DialogDriver& page) {
                  // 2880 twips show as 2 inches, and the height of -1440 shows as 1: the sign is
                  // kept away from the user.
                  EXPECT_EQ(page.Text(CRichTextAppearancePage::IDC_WIDTH), QStringLiteral("2"));
                  EXPECT_EQ(page.Text(CRichTextAppearancePage::IDC_HEIGHT), QStringLiteral("1"));
                  EXPECT_EQ(page.CurSel(CRichTextAppearancePage::IDC_ROTATION), 1); // 90 Degrees
                  EXPECT_EQ(page.Check(CRichTextAppearancePage::IDC_FIT_NONE), 1);
                  // 1.5 inches are 2160 twips, and the page has to put the minus sign back when it
                  // writes the height.
                  page.SetText(CRichTextAppearancePage::IDC_HEIGHT, QStringLiteral("1.5"));
                  page.Click(CRichTextAppearancePage::IDC_FIT_BOX);
                  page.Click(CRichTextAppearancePage::IDC_BOTTOM);
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(rich->GetSize(), QSize(2880, -2160));
    EXPECT_EQ(rich->GetFitTo(), CRichText::kFitBox);
    EXPECT_EQ(rich->GetVertAlign(), 2);
    // Neither rotation nor width was touched, so both must come through the OK exactly as they
    // were.
    EXPECT_EQ(rich->GetRotation(), 90.0f);
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

// A field can be blank for two reasons here: the boxes disagree, as on fitting and minimum size,
// or the shared value is not in the list, as with 30 degrees. In both cases an untouched OK must
// write nothing.
TEST_F(RichTextAppearanceTest, MixedValuesAndAnOddRotationAreKeptUnlessChanged) {
    CRichText* a = AddRich(2880, -1440);
    CRichText* b = AddRich(1440, -1440);
    a->SetMinFontSize(6);
    b->SetMinFontSize(8);
    a->SetFitTo(CRichText::kFitLine);
    a->SetRotation(30.0f);
    b->SetRotation(30.0f);
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](DialogDriver& d, DialogDriver& page) {
                  EXPECT_EQ(page.Text(CRichTextAppearancePage::IDC_MIN_FONT), QString());
                  // Both boxes have 30 degrees, but the list offers right angles, so nothing is
                  // selected. Choosing the nearest entry instead would turn the boxes to 0 on OK.
                  EXPECT_EQ(page.CurSel(CRichTextAppearancePage::IDC_ROTATION), -1);
                  for (int id : {CRichTextAppearancePage::IDC_FIT_NONE, CRichTextAppearancePage::IDC_FIT_LINE,
                                 CRichTextAppearancePage::IDC_FIT_BOX})
                      EXPECT_EQ(page.Check(id), 0) << id;
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // The sheet ends with success and still leaves sizes 6 and 8 and the different fittings alone;
    // a blank is not read as zero.
    EXPECT_EQ(Capture(label), before);
    EXPECT_EQ(a->GetRotation(), 30.0f);
}

TEST_F(RichTextAppearanceTest, FontSizesOutsideTheirRangesOrCrossedAreRefused) {
    CRichText* rich = AddRich(2880, -1440);
    selection.Select(rich);
    const LabelState before = Capture(label);
    struct Case {
        const char* minimum;
        const char* maximum;
        unsigned message;
    };
    // The first pair is refused for its order, 10 being below 20, the other two for a number
    // outside its range, which brings a different message.
    const Case cases[] = {
        {"20", "10", CRichTextAppearancePage::kMsgMaxBelowMin},
        {"4", "1", fw::AFX_IDP_PARSE_REAL_RANGE},
        {"1000.5", "12000", fw::AFX_IDP_PARSE_REAL_RANGE},
    };
    for (const Case& c : cases) {
        // Scripted before the sheet opens, because the message comes up inside the Click on OK and
        // has to be answered for the script to go on.
        ms.OnMessage(c.message, fw::IDOK);
        EXPECT_EQ(OpenSheet([&](DialogDriver& d, DialogDriver& page) {
                      page.SetText(CRichTextAppearancePage::IDC_MIN_FONT, QString::fromLatin1(c.minimum));
                      page.SetText(CRichTextAppearancePage::IDC_MAX_FONT, QString::fromLatin1(c.maximum));
                      d.Click(fw::IDOK);
                      EXPECT_FALSE(d.IsEnded()) << c.minimum << " " << c.maximum;
                      return d.Press(fw::IDCANCEL);
                  }),
                  0);
        // Checked in every round, so that a value left behind by a refused OK is charged to the
        // right pair and cannot spoil the next.
        EXPECT_EQ(Capture(label), before);
    }
}

} // namespace
