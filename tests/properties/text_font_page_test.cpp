// The text Font page and its font dialog on real labels: what they show for one and for several texts, that OK
// writes exactly the changed fields (the font only after the font dialog was accepted), ranges, Cancel and the
// undo step.

#include "tests/support/LabelFixture.h"

#include "app/controls/CColorCombo.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/font/CTextPreview.h"
#include "properties/font/TFontDlg.h"
#include "properties/text/CTextFontPage.h"
#include "qvd32/objects/CText.h"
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

// The text is added through the fixture helper, then its font is fetched, changed and set again,
// so the attributes not named here keep the values the object came with. The height is negative
// and in twentieths of a point: -240 is 12 point, -210 is 10.5 point. The label owns the returned
// pointer, so a test must not delete it.
CText* AddText(CQVDLabel& label, const QString& face, int height, int y = 0) {
    auto* text = static_cast<CText*>(AddData(label, kKindText, QStringLiteral("Sample"), 0, y));
    LogFont font = text->GetFont();
    font.faceName = face;
    font.height = height;
    text->SetFont(font);
    return text;
}

class TextFontPageTest : public ::testing::Test {
protected:
    // The handler is registered first and runs inside Properties, while the sheet is open, so the
    // callback can look at the label before OK and after it has edited controls. The callback gets
    // the sheet, a driver for the sheet's own buttons and a driver for the Font page. Its return
    // value ends the handler, but the test sees what Properties returns: fw::IDOK after OK and 0
    // after Cancel.
    int OpenSheet(const std::function<int(CObjPropSheet&, DialogDriver&, DialogDriver&)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            EXPECT_TRUE(dynamic_cast<CTextFontPage*>(sheet.GetPage(1))); // after Data
            // The page is made active before a driver is built on it, so the callbacks start with
            // the Font page in front.
            EXPECT_TRUE(sheet.SetActivePage(1));
            // Control ids are looked up on the page here, whereas OK and Cancel are pressed
            // through the sheet's driver.
            DialogDriver page(*sheet.GetPage(1));
            return user(sheet, d, page);
        });
        // The undo stack is handed in so that the tests can check what OK leaves on it.
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    // gtest builds a new fixture for each test, so the label and the undo stack start empty and an
    // undo count of 1 means one step from this test. The label is declared first and so destroyed
    // last, after the selection that refers to its objects.
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

// Five fields are changed on the page and the font is left alone. The test follows them from the
// controls through the preview to the object and back again through undo.
TEST_F(TextFontPageTest, OneTextShowsItsFieldsAndOkWritesOnlyWhatChanged) {
    CText* text = AddText(label, QStringLiteral("Arial"), -240);
    // The object stores leading in twentieths of a point, so 280 must appear on the page as 14.
    text->SetLeading(280);
    text->SetColor(fw::RGB(0, 128, 0));
    // Taken after the setup calls, so the comparisons below are against the configured text and
    // not against a new one.
    const LabelState before = Capture(label);
    selection.Select(text);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  EXPECT_EQ(page.Text(CTextFontPage::IDC_LEADING), QStringLiteral("14"));
                  EXPECT_EQ(page.CurSel(CTextFontPage::IDC_SPACING), 0); // Normal
                  // The character spacing field is disabled while the mode is Normal and becomes
                  // enabled once Condensed is chosen further down.
                  EXPECT_FALSE(page.Enabled(CTextFontPage::IDC_CHAR_SPACING));
                  EXPECT_EQ(page.Check(CTextFontPage::IDC_LEFT), 1);
                  EXPECT_EQ(page.CurSel(CTextFontPage::IDC_FOREGROUND), 2); // Green
                  EXPECT_EQ(page.CurSel(CTextFontPage::IDC_BACKGROUND), 0); // Transparent
                  EXPECT_TRUE(page.Enabled(CTextFontPage::IDC_PREVIEW));
                  page.SelectIndex(CTextFontPage::IDC_FOREGROUND, 9); // Red
                  page.Click(CTextFontPage::IDC_RIGHT);
                  // A fractional value checks the conversion back to the stored unit: 10.5 × 20 =
                  // 210.
                  page.SetText(CTextFontPage::IDC_LEADING, QStringLiteral("10.5"));
                  page.SelectIndex(CTextFontPage::IDC_SPACING, 2); // Condensed
                  EXPECT_TRUE(page.Enabled(CTextFontPage::IDC_CHAR_SPACING));
                  // One point of spacing is stored as 20. The amount stays positive although the
                  // mode is Condensed, because the mode is kept in a field of its own.
                  page.SetText(CTextFontPage::IDC_CHAR_SPACING, QStringLiteral("1"));
                  // The preview shows the values before OK.
                  auto* preview = page.dialog().findChild<CTextPreview*>();
                  EXPECT_EQ(preview->GetText().GetColor(), fw::RGB(255, 0, 0));
                  // Edits reach the preview's text at once, but the label must stay as it was
                  // until OK.
                  EXPECT_EQ(Capture(label), before);
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    EXPECT_EQ(text->GetColor(), fw::RGB(255, 0, 0));
    EXPECT_EQ(text->GetJustification(), CText::kRight);
    EXPECT_EQ(text->GetLeading(), 210);
    EXPECT_EQ(text->GetSpacingMode(), 2);
    EXPECT_EQ(text->GetCharSpacing(), 20);
    // The font dialog was never opened, so OK must leave the font as it was.
    EXPECT_EQ(text->GetFont().height, -240);
    // All five changes belong to one undo step. This is an ASSERT because the next line pops the
    // step and uses it.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

// Where two texts differ, the page shows no value, and pressing OK on such a page must not level
// them out. The second half enters leadings outside the range and expects the sheet to stay open.
TEST_F(TextFontPageTest, MixedTextsKeepTheirOwnValuesAndLeadingsOutsideTheRangeAreRefused) {
    CText* a = AddText(label, QStringLiteral("Arial"), -240);
    CText* b = AddText(label, QStringLiteral("Courier New"), -200, -1000);
    // Only the first text gets a spacing mode and only the second a new colour, so both lists have
    // conflicting values to show and must have no selection (-1).
    a->SetSpacing(1);
    a->SetCharSpacing(40);
    b->SetShadow(3);
    b->SetColor(fw::RGB(255, 0, 0));
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  EXPECT_EQ(page.CurSel(CTextFontPage::IDC_SPACING), -1);
                  EXPECT_EQ(page.CurSel(CTextFontPage::IDC_FOREGROUND), -1);
                  // With several texts selected the preview is disabled, in contrast to the single
                  // text in the test above.
                  EXPECT_FALSE(page.Enabled(CTextFontPage::IDC_PREVIEW));
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // Nothing was edited, so OK must keep spacing, colour and shadow of both texts, including
    // those the page could not show.
    EXPECT_EQ(Capture(label), before);

    // One value below the range and one above it. A leading of 10.5 is accepted in the first test.
    for (const char* refused : {"0.5", "721"}) {
        // The range message opens inside the click on OK, so its answer has to be scripted before
        // the sheet is shown.
        ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
        EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                      page.SetText(CTextFontPage::IDC_LEADING, QString::fromLatin1(refused));
                      // Click is used here because the sheet is expected to survive the button.
                      // Press ends the callback afterwards with Cancel.
                      d.Click(fw::IDOK);
                      EXPECT_FALSE(d.IsEnded()) << refused;
                      return d.Press(fw::IDCANCEL);
                  }),
                  0);
        EXPECT_EQ(Capture(label), before) << refused;
    }
}

// Attributes that differ between the texts come up blank in the font dialog. Size and underline
// are set there, and those two must reach both texts while face, weight and shadow stay separate.
TEST_F(TextFontPageTest, TheFontDialogOnMixedTextsWritesOnlyTheChangedAttributes) {
    CText* a = AddText(label, QStringLiteral("Arial"), -240);
    CText* b = AddText(label, QStringLiteral("Courier New"), -210, -1000);
    b->SetShadow(3);
    // Only the weight of this copy is changed, so the second text differs from the first in face,
    // height, weight and shadow but not in underline.
    LogFont bold = b->GetFont();
    bold.weight = 700;
    b->SetFont(bold);
    selection.SelectList({a, b});
    const LabelState before = Capture(label);
    // This handler has to be in place before the sheet opens, because the font dialog is started
    // from within the sheet's handler and runs nested in it.
    ms.On<TFontDlg>([](DialogDriver& font) {
        EXPECT_EQ(font.CurSel(TFontDlg::IDC_FACE), -1);
        EXPECT_EQ(font.CurSel(TFontDlg::IDC_STYLE), -1);
        // Sizes of 12 and 10.5 point have no common value, so the field is empty.
        EXPECT_EQ(font.Text(TFontDlg::IDC_SIZE), QString());
        EXPECT_EQ(font.CurSel(TFontDlg::IDC_SHADOW), -1);
        // Neither text is underlined, so the box shows a plain 0 and not a mixed state.
        EXPECT_EQ(font.Check(TFontDlg::IDC_UNDERLINE), 0);
        font.SetText(TFontDlg::IDC_SIZE, QStringLiteral("14"));
        font.SetCheck(TFontDlg::IDC_UNDERLINE, 1);
        return font.Press(fw::IDOK);
    });
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  // The click runs the font dialog to its end. The accepted changes are written by
                  // the sheet's OK on the next line.
                  page.Click(CTextFontPage::IDC_MORE_FONT);
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    for (CText* text : {a, b}) {
        // 14 point becomes 14 × 20 = 280, with the sign of the stored heights kept.
        EXPECT_EQ(text->GetFont().height, -280);
        EXPECT_EQ(text->GetFont().underline, 1);
    }
    EXPECT_EQ(a->GetFont().faceName, QStringLiteral("Arial"));
    EXPECT_EQ(b->GetFont().faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(a->GetFont().weight, 400);
    EXPECT_EQ(b->GetFont().weight, 700);
    EXPECT_EQ(a->GetShadow(), 0);
    EXPECT_EQ(b->GetShadow(), 3);
    EXPECT_EQ(CText::DEFAULT_FONT.height, CText::MakeDefaultFont().height); // the class default is untouched
    // Two texts and two dialogs still make a single undo step, and undoing it must bring both
    // texts back.
    ASSERT_EQ(undo.GetCount(), 1);
    undo.Pop()->Undo(label);
    EXPECT_EQ(Capture(label), before);
}

// A half-point size must survive the trip through the dialog unrounded, and zero and negative
// sizes must keep the dialog open.
TEST_F(TextFontPageTest, FractionalSizesStayAndSizesThatAreNotPositiveAreRefused) {
    CText* text = AddText(label, QStringLiteral("Arial"), -210);
    selection.Select(text);
    const LabelState before = Capture(label);
    // Both refused sizes below bring up this message, so its answer is scripted ahead of the
    // dialogs.
    ms.OnMessage(TFontDlg::kMsgSizeNotPositive, fw::IDOK);
    ms.On<TFontDlg>([](DialogDriver& font) {
        // The stored height of -210 is 210 / 20 = 10.5 points.
        EXPECT_EQ(font.Text(TFontDlg::IDC_SIZE), QStringLiteral("10.5"));
        // A single text has one face, so the list has a selection, unlike the -1 for mixed texts.
        EXPECT_EQ(font.CurSel(TFontDlg::IDC_FACE) >= 0, true);
        // Zero is the boundary case, as it is not negative but still not a valid size.
        for (const char* refused : {"0", "-3"}) {
            font.SetText(TFontDlg::IDC_SIZE, QString::fromLatin1(refused));
            font.Click(fw::IDOK);
            EXPECT_FALSE(font.IsEnded()) << refused;
        }
        // The field still holds the refused -3, so a valid size must be entered before OK can
        // close the dialog. It equals the original size, which leaves italic as the real change.
        font.SetText(TFontDlg::IDC_SIZE, QStringLiteral("10.5"));
        font.SelectIndex(TFontDlg::IDC_STYLE, 1); // Italic
        return font.Press(fw::IDOK);
    });
    EXPECT_EQ(OpenSheet([&](CObjPropSheet&, DialogDriver& d, DialogDriver& page) {
                  page.Click(CTextFontPage::IDC_MORE_FONT);
                  EXPECT_EQ(Capture(label), before); // the font reaches the text at OK
                  return d.Press(fw::IDOK);
              }),
              fw::IDOK);
    // The size went from -210 to the text 10.5 and back without losing the half point.
    EXPECT_EQ(text->GetFont().height, -210);
    EXPECT_EQ(text->GetFont().italic, 1);
    EXPECT_EQ(text->GetFont().faceName, QStringLiteral("Arial"));
}

} // namespace
