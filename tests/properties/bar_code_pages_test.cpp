// The bar-code Dimensions, Shape and Color pages on the sheet: what they show for one and for several bar
// codes, the ranges they refuse, and that OK writes only what the user changed.

#include "tests/support/LabelFixture.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/barcode/pages/CBarCodeColorPage.h"
#include "properties/barcode/pages/CBarCodeHumanReadPage.h"
#include "properties/barcode/pages/CBarCodeShapePage.h"
#include "properties/barcode/pages/CBarcodeDimensionsPage.h"
#include "properties/data/CDataObjPreview.h"
#include "properties/font/TFontDlg.h"
#include "qvd32/objects/CPostnet.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::Capture;

// Holds the label, selection, undo stack and dialog script that a test works on. GoogleTest builds
// a new fixture for each test, so nothing carries over between them, but several OnPage calls
// within one test share the same label.
class BarCodePagesTest : public ::testing::Test {
protected:
    // Opens the sheet on the selection with the page of that id shown; user drives it.
    int OnPage(int pageId, const std::function<int(DialogDriver& page, DialogDriver& sheet)>& user) {
        // user is captured by reference. That holds because the sheet opens and closes inside the
        // Properties call below, before OnPage returns.
        ms.On<CObjPropSheet>([&, pageId](DialogDriver& d) {
            auto& sheet = d.Dialog<CObjPropSheet>();
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetPageId() == pageId) {
                    EXPECT_TRUE(sheet.SetActivePage(i));
                    DialogDriver page(*sheet.GetPage(i));
                    return user(page, d);
                }
            // Without the page, the failure is recorded and the sheet is cancelled, so the modal
            // call still returns and the test can end.
            ADD_FAILURE() << "no page " << pageId;
            return d.Press(fw::IDCANCEL);
        });
        // 300 is the resolution the pages use to convert between mils and dots, and the figures in
        // the Dimensions test depend on it.
        return selection.Properties(label, 300, &undo, false, false, 0, 0, nullptr);
    }
    // The cast is unchecked, so symbology must be one that makes a bar code. The object stays in
    // the label, and each one is placed at the same origin.
    CBarCode* Add(int symbology, const QString& data = "12345678") {
        return static_cast<CBarCode*>(testsupport::AddData(label, testsupport::BarCode(symbology), data, 0, 0));
    }

    // Members are destroyed in reverse order, so the label goes last, after the selection and the
    // undo stack that work on its objects.
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

// Follows one density through both formats, then has two bad values refused, and checks that a
// height typed exactly as it was shown does not change the stored one.
TEST_F(BarCodePagesTest, DimensionsShowTheDensityFiguresAndConvertBetweenFormats) {
    CBarCode* code = Add(kCode128);
    code->densityFormat = CBarCode::kMils;
    code->density = 10.0;
    code->height = 1000; // 0.694 inches on the page
    selection.Select(code);
    OnPage(kPageBarCodeDimensions, [](DialogDriver& p, DialogDriver& d) {
        using Page = CBarcodeDimensionsPage;
        EXPECT_EQ(p.Text(Page::IDC_DENSITY), QStringLiteral("10.00"));
        // 10 mils at the sheet's 300 dots per inch: 3 dots per narrow bar.
        EXPECT_EQ(p.Text(Page::IDC_MILS), QStringLiteral("10.00"));
        // 0.010 inch * 300 dots per inch = 3 dots.
        EXPECT_EQ(p.Text(Page::IDC_DOTS), QStringLiteral("3.00"));
        // Both figures follow the typed text at once, without leaving the field: 0.020 * 300 = 6
        // dots.
        p.SetText(Page::IDC_DENSITY, "20");
        EXPECT_EQ(p.Text(Page::IDC_MILS), QStringLiteral("20.00"));
        EXPECT_EQ(p.Text(Page::IDC_DOTS), QStringLiteral("6.00"));
        // Changing the format converts the number in the field and keeps the bar width: 20 mils
        // become 6 dots, and the mils figure stays at 20.
        p.SelectItemData(Page::IDC_DENSITY_FORMAT, int(CBarCode::kDotsPerNarrow));
        EXPECT_EQ(p.Text(Page::IDC_DENSITY), QStringLiteral("6.00"));
        EXPECT_EQ(p.Text(Page::IDC_MILS), QStringLiteral("20.00"));
        // Refused by the range check on OK. The height below is refused in the same way, which
        // makes the two messages expected after the sheet closes.
        p.SetText(Page::IDC_DENSITY, "9000.01");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        p.SetText(Page::IDC_DENSITY, "6");
        p.SetText(Page::IDC_HEIGHT, "-1");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        // Converted back, 0.694 inch is 0.694 * 1440 = 999.36 units, so writing the field would
        // lose the stored 1000.
        p.SetText(Page::IDC_HEIGHT, "0.694"); // as shown
        p.Click(Page::IDC_ANCHOR_RIGHT);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(ms.MessageIds(), (std::vector<unsigned>{fw::AFX_IDP_PARSE_REAL_RANGE, fw::AFX_IDP_PARSE_REAL_RANGE}));
    EXPECT_EQ(code->densityFormat, CBarCode::kDotsPerNarrow);
    // The density is stored in the format chosen last, as 6 dots and not as 20 mils.
    EXPECT_EQ(code->density, 6.0);
    EXPECT_EQ(code->height, 1000); // shown rounded, left as it was: not rounded on OK
    EXPECT_EQ(code->anchor, 2);
}

// Opens the sheet twice on the same two bar codes: first OK must change nothing, then a typed
// density must reach both while the differing bar adjustments stay.
TEST_F(BarCodePagesTest, DimensionsOfSeveralBarCodesShowOnlyWhatTheyShare) {
    CBarCode* a = Add(kCode39);
    CBarCode* b = Add(kCode128);
    a->density = 10.0;
    b->density = 12.0;
    a->barAdjust = 1;
    b->barAdjust = 2;
    selection.SelectList({a, b});
    const testsupport::LabelState before = Capture(label);
    OnPage(kPageBarCodeDimensions, [](DialogDriver& p, DialogDriver& d) {
        using Page = CBarcodeDimensionsPage;
        EXPECT_EQ(p.Text(Page::IDC_DENSITY), QString());
        // With different densities there is no single bar width to convert, so the figure says so
        // instead of showing one of them.
        EXPECT_EQ(p.Text(Page::IDC_MILS), QStringLiteral("N/A"));
        EXPECT_EQ(p.Text(Page::IDC_BAR_ADJUST), QString());
        p.SetText(Page::IDC_DENSITY, "letters"); // stays mixed, no message
        return d.Press(fw::IDOK);
    });
    // Compares the state of the label as a whole, so a change to any captured field would show,
    // not only one to the density.
    EXPECT_EQ(Capture(label), before);
    OnPage(kPageBarCodeDimensions, [](DialogDriver& p, DialogDriver& d) {
        p.SetText(CBarcodeDimensionsPage::IDC_DENSITY, "15");
        return d.Press(fw::IDOK);
    });
    // A number typed into a field that was blank for mixed values goes to every selected bar code.
    EXPECT_EQ(a->density, 15.0);
    EXPECT_EQ(b->density, 15.0);
    EXPECT_EQ(a->barAdjust, 1);
    EXPECT_EQ(b->barAdjust, 2);
}

TEST_F(BarCodePagesTest, TwoDimensionalCodesShowTheDimensionsPageDisabledAndNoShapePage) {
    CBarCode* code = Add(kPDF417);
    code->density = 13.0;
    selection.Select(code);
    const testsupport::LabelState before = Capture(label);
    // Scripted directly and not through OnPage, because every page has to be looked at to prove
    // that the Shape page is absent.
    ms.On<CObjPropSheet>([](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            EXPECT_NE(sheet.GetPage(i)->GetPageId(), kPageBarCodeShape);
            // The loop goes on after the Dimensions page is found, so the pages behind it are
            // checked for the Shape page too.
            if (sheet.GetPage(i)->GetPageId() != kPageBarCodeDimensions) continue;
            EXPECT_TRUE(sheet.SetActivePage(i));
            EXPECT_FALSE(
                DialogDriver(*sheet.GetPage(i)).dialog().GetDlgItem(CBarcodeDimensionsPage::IDC_DENSITY)->isEnabled());
        }
        return d.Press(fw::IDOK);
    });
    selection.Properties(label, 300, &undo, false, false, 0, 0, nullptr);
    // The density of 13 and everything else captured must come through OK unchanged, although the
    // page was shown.
    EXPECT_EQ(Capture(label), before);
}

// Changes the symbology inside an open sheet from Code 39 to PDF417 and on to Code 128. The set of
// pages must follow each change at once, before OK.
TEST_F(BarCodePagesTest, ASymbologyChangeToATwoDimensionalCodeTakesTheShapePageOutAndBackBringsANewOne) {
    CBarCode* code = Add(kCode39);
    selection.Select(code);
    const auto pageIds = [](const CObjPropSheet& sheet) {
        std::vector<int> ids;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            ids.push_back(sheet.GetPage(i)->GetPageId());
        return ids;
    };
    // The order matters as much as the contents: the script below takes Human Readable as page 2
    // and Shape as page 3.
    const std::vector<int> oneDimensional{
        kPageBarCodeData, kPageBarCodeDimensions, kPageHumanReadable, kPageBarCodeShape,
        kPageColor,       kPageNameLocation,      kPageStripping,     kPageSymbologyOptions};
    const std::vector<int> twoDimensional{kPageBarCodeData,  kPageBarCodeDimensions, kPageHumanReadable,   kPageColor,
                                          kPageNameLocation, kPageStripping,         kPageSymbologyOptions};
    ms.On<CObjPropSheet>([&](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        EXPECT_TRUE(sheet.SetActivePage(0));
        DialogDriver data(*sheet.GetPage(0));
        EXPECT_EQ(pageIds(sheet), oneDimensional);
        const CPropInterface* firstShapePage = sheet.GetPage(3);
        // Shows the page before reading its state, then returns to the Data page, where the next
        // symbology change is made.
        const auto humanReadableEnabled = [&] {
            EXPECT_TRUE(sheet.SetActivePage(2));
            const bool enabled = sheet.GetPage(2)->GetDlgItem(CBarCodeHumanReadPage::IDC_ABOVE)->isEnabled();
            EXPECT_TRUE(sheet.SetActivePage(0));
            return enabled;
        };
        EXPECT_TRUE(humanReadableEnabled());

        data.SelectItemData(CDataPropPage::IDC_SYMBOLOGY, int(kPDF417));
        EXPECT_EQ(pageIds(sheet), twoDimensional);
        EXPECT_FALSE(humanReadableEnabled());

        data.SelectItemData(CDataPropPage::IDC_SYMBOLOGY, int(kCode128));
        EXPECT_EQ(pageIds(sheet), oneDimensional);
        EXPECT_NE(sheet.GetPage(3), firstShapePage); // a new page for the new bar code
        EXPECT_TRUE(humanReadableEnabled());
        // The new Shape page writes into the bar code that stands in the label now.
        EXPECT_TRUE(sheet.SetActivePage(3));
        DialogDriver(*sheet.GetPage(3)).Click(CBarCodeShapePage::IDC_CIRCULAR);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(selection.Properties(label, 300, &undo, false, false, 0, 0, nullptr), fw::IDOK);
    // Read from the label and not through code, since changing the symbology puts another bar code
    // in its place. The label holds one object, so the front one is it.
    const auto* replaced = dynamic_cast<const CBarCode*>(label.GetAllLabelObjs().front());
    ASSERT_TRUE(replaced);
    EXPECT_EQ(CPropInterface::GetSymbology(replaced), kCode128);
    // 1 is the circular shape chosen on the new page.
    EXPECT_EQ(replaced->shape, 1);
}

// The same stored radius is labelled as a margin for a rectangular shape and as a radius for a
// circular one. The second half opens the page on a Postnet code, which allows only the linear
// shape.
TEST_F(BarCodePagesTest, ShapeLayoutsFollowTheShapeAndPostnetStaysStraight) {
    CBarCode* code = Add(kCode128);
    code->shape = CBarCode::kRectangular;
    code->radius = 1000; // 0.694 inches
    selection.Select(code);
    OnPage(kPageBarCodeShape, [](DialogDriver& p, DialogDriver& d) {
        using Page = CBarCodeShapePage;
        EXPECT_EQ(p.Check(Page::IDC_RECTANGULAR), 1);
        // Compared with the string resource, not with a literal, so the check does not depend on
        // the wording.
        EXPECT_EQ(p.Text(Page::IDC_RADIUS_LABEL), fw::Str(57410)); // "Margin:"
        EXPECT_TRUE(p.Enabled(Page::IDC_ANGLE));
        p.Click(Page::IDC_CIRCULAR);
        EXPECT_EQ(p.Text(Page::IDC_RADIUS_LABEL), fw::Str(57409)); // "Radius:"
        EXPECT_FALSE(p.Enabled(Page::IDC_ANGLE));
        p.SetText(Page::IDC_START_ANGLE, "45");
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(code->shape, CBarCode::kCircular);
    EXPECT_EQ(code->startAngle, 45.0);
    // Only the label of the field changed, not its text, so the 1000 units are not replaced by the
    // rounded 0.694 inch.
    EXPECT_EQ(code->radius, 1000);

    // Empties the selection so that the second sheet opens on the Postnet code alone.
    selection.RemoveAll();
    CBarCode* postnet = Add(kPostnet, "12345");
    // A shape the page does not offer for Postnet, set directly on the object.
    postnet->shape = CBarCode::kCircular;
    selection.Select(postnet);
    OnPage(kPageBarCodeShape, [](DialogDriver& p, DialogDriver& d) {
        using Page = CBarCodeShapePage;
        EXPECT_EQ(p.Check(Page::IDC_LINEAR), 1);
        EXPECT_FALSE(p.Enabled(Page::IDC_CIRCULAR));
        EXPECT_FALSE(p.Enabled(Page::IDC_RECTANGULAR));
        return d.Press(fw::IDOK);
    });
    // Here OK does change a value the user did not touch: the stored circular shape becomes the
    // linear one that the page showed.
    EXPECT_EQ(postnet->shape, CBarCode::kLinear);
}

// The bar colors differ and must stay apart, while the shared space color is replaced in both bar
// codes.
TEST_F(BarCodePagesTest, ColorsOfSeveralBarCodesStayTheirOwnUnlessOneIsChosen) {
    CBarCode* a = Add(kCode39);
    CBarCode* b = Add(kCode39);
    a->barColor = 0x0000FF;
    b->barColor = 0x00FF00;
    a->spaceColor = b->spaceColor = 0xFFFFFF;
    selection.SelectList({a, b});
    // The answer given to the color dialog that the More button opens, so it has to be set before
    // the page is driven.
    ms.OnColor(fw::ColorRef(0x123456));
    OnPage(kPageColor, [](DialogDriver& p, DialogDriver& d) {
        using Page = CBarCodeColorPage;
        // No entry is selected for two different bar colors, while the common space color below
        // has one.
        EXPECT_EQ(p.CurSel(Page::IDC_BAR), -1);
        EXPECT_GE(p.CurSel(Page::IDC_SPACE), 0);
        p.Click(Page::IDC_SPACE_MORE);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(a->barColor, 0x0000FFu);
    EXPECT_EQ(b->barColor, 0x00FF00u);
    EXPECT_EQ(a->spaceColor, 0x123456u);
    EXPECT_EQ(b->spaceColor, 0x123456u);
}

// The Human Readable page has to take account of a shape chosen on the Shape page but not yet
// written. It also converts the spacing between inches and label units.
TEST_F(BarCodePagesTest, HumanReadableSpacingIsInInchesAndThePrintBoxFollowsTheShapePage) {
    CBarCode* code = Add(kCode128);
    // 144 / 1440 = 0.1 inch, the text expected in the spacing field.
    code->SetLeading(144); // 0.1 inch
    code->SetJustification(2);
    selection.Select(code);
    ms.OnMessage(fw::AFX_IDP_PARSE_REAL_RANGE, fw::IDOK);
    ms.On<CObjPropSheet>([&](DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        int humanReadable = -1, shape = -1;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            if (sheet.GetPage(i)->GetPageId() == kPageHumanReadable) humanReadable = i;
            if (sheet.GetPage(i)->GetPageId() == kPageBarCodeShape) shape = i;
        }
        // The Shape page is used first, so its pending choice already exists when the Human
        // Readable page is shown.
        EXPECT_TRUE(sheet.SetActivePage(shape));
        DialogDriver(*sheet.GetPage(shape)).Click(CBarCodeShapePage::IDC_CIRCULAR);
        EXPECT_TRUE(sheet.SetActivePage(humanReadable));
        auto& page = static_cast<CBarCodeHumanReadPage&>(*sheet.GetPage(humanReadable));
        DialogDriver p(page);
        // A circular code prints no text; the bar code itself is still linear until OK.
        EXPECT_FALSE(p.Enabled(CBarCodeHumanReadPage::IDC_PRINT));
        EXPECT_EQ(code->shape, CBarCode::kLinear);
        EXPECT_EQ(p.Text(CBarCodeHumanReadPage::IDC_SPACING), QStringLiteral("0.1"));
        EXPECT_EQ(p.Check(CBarCodeHumanReadPage::IDC_RIGHT), 1);
        EXPECT_TRUE(page.GetPreview()->isEnabled());
        EXPECT_NE(page.GetPreview()->GetObject(), nullptr);
        // 10.5 inches is refused while 10 is accepted, so the upper limit lies between the two or
        // at 10.
        p.SetText(CBarCodeHumanReadPage::IDC_SPACING, "10.5");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        p.SetText(CBarCodeHumanReadPage::IDC_SPACING, "10");
        p.Click(CBarCodeHumanReadPage::IDC_ABOVE);
        return d.Press(fw::IDOK);
    });
    selection.Properties(label, 300, &undo, false, false, 0, 0, nullptr);
    EXPECT_EQ(ms.MessageIds(), std::vector<unsigned>{fw::AFX_IDP_PARSE_REAL_RANGE});
    // 10 inches * 1440 = 14400 units.
    EXPECT_EQ(code->GetLeading(), 14400);
    // Choosing the text above the bars clears this flag.
    EXPECT_EQ(code->hrBelow, 0);
    EXPECT_EQ(code->GetJustification(), 2);
    EXPECT_EQ(code->shape, CBarCode::kCircular);
}

TEST_F(BarCodePagesTest, TheHumanReadableFontSurvivesRepeatedOksAndTakesANewSize) {
    CBarCode* code = Add(kCode39);
    selection.Select(code);
    // The stored bytes cover whatever the bar code saves, so a font that came back slightly
    // altered would show here.
    const QByteArray before = testsupport::Store(code);
    const LogFont font = code->GetFont();
    // The font dialog accepted as it opened, twice: nothing changes.
    ms.On<TFontDlg>([](DialogDriver& f) { return f.Press(fw::IDOK); });
    // Two rounds, because the second starts from what the first wrote. The font dialog script is
    // registered once and answers in both.
    for (int round = 0; round < 2; ++round)
        OnPage(kPageHumanReadable, [](DialogDriver& p, DialogDriver& d) {
            p.Click(CBarCodeHumanReadPage::IDC_MORE_FONT);
            return d.Press(fw::IDOK);
        });
    EXPECT_EQ(testsupport::Store(code), before);
    // A new size through the dialog reaches the bar code.
    ms.On<TFontDlg>([](DialogDriver& f) {
        f.SetText(TFontDlg::IDC_SIZE, "20");
        return f.Press(fw::IDOK);
    });
    OnPage(kPageHumanReadable, [](DialogDriver& p, DialogDriver& d) {
        p.Click(CBarCodeHumanReadPage::IDC_MORE_FONT);
        return d.Press(fw::IDOK);
    });
    // Only the size was typed, so the height must differ from the copy taken at the start while
    // the face name stays the same.
    EXPECT_NE(code->GetFont().height, font.height);
    EXPECT_EQ(code->GetFont().faceName, font.faceName);
}

// Postnet still gets the page, but with its controls and preview disabled, and OK must leave the
// settings as they were.
TEST_F(BarCodePagesTest, PostnetShowsTheHumanReadablePageDisabledAndKeepsItsSettings) {
    CBarCode* postnet = Add(kPostnet, "12345");
    // The value for text above the bars, set directly so that a disabled page writing a position
    // of its own would be noticed.
    postnet->hrBelow = 0;
    selection.Select(postnet);
    const testsupport::LabelState before = Capture(label);
    OnPage(kPageHumanReadable, [](DialogDriver& p, DialogDriver& d) {
        for (int id : {CBarCodeHumanReadPage::IDC_PRINT, CBarCodeHumanReadPage::IDC_SPACING,
                       CBarCodeHumanReadPage::IDC_ABOVE, CBarCodeHumanReadPage::IDC_MORE_FONT})
            EXPECT_FALSE(p.Enabled(id)) << id;
        // The driver wraps the page itself, so its dialog can be cast to the page class to reach
        // the preview.
        EXPECT_FALSE(static_cast<CBarCodeHumanReadPage&>(p.dialog()).GetPreview()->isEnabled());
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(Capture(label), before);
}

} // namespace
