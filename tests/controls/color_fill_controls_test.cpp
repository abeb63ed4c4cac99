// The colour and fill controls of the property pages: the colour list as the combos read it, the colour
// selection with its "User Defined" item, the fill patterns and their exchange with a page's fields.

#include "app/controls/CColorBox.h"
#include "app/controls/CColorCombo.h"
#include "app/controls/CFillButton.h"
#include "app/controls/CFillPatternCombo.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/dialog.h"
#include "qvd32/objects/CLabelObj.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using fw::RGB;

TEST(ColorListTest, ReadsTheFirstSixteenEntriesWithTheirLeadingSpace) {
    struct Case {
        const char* list;
        std::vector<CColorCombo::NamedColor> expected;
    };
    const Case cases[] = {
        {"0,0,0 Black\n128,0,0 Maroon\n", {{0x000000, " Black"}, {0x000080, " Maroon"}}},
        // The extra comma of Olive is tolerated; blue is read after the second comma.
        {"128,128,0, Olive\n", {{0x008080, " Olive"}}},
        // Entries with fewer than two commas or no space after the second add nothing but still count.
        {"255,0 Red\n0,0,255Blue\n0,0,128 Navy\n", {{0x800000, " Navy"}}},
        // Only the low 8 bits of each component; an empty entry ends the list.
        {"256,1,2 Wrap\n\n0,0,0 After\n", {{RGB(0, 1, 2), " Wrap"}}},
    };
    for (const Case& c : cases) {
        const auto parsed = CColorCombo::ParseColorList(QByteArray(c.list));
        ASSERT_EQ(parsed.size(), c.expected.size()) << c.list;
        for (size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].color, c.expected[i].color) << c.list;
            EXPECT_EQ(parsed[i].name, c.expected[i].name) << c.list;
        }
    }
    QByteArray seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += QByteArray::number(i) + ",0,0 C" + QByteArray::number(i) + "\n";
    EXPECT_EQ(CColorCombo::ParseColorList(seventeen).size(), 16u);
}

TEST(ColorComboTest, ShipsTheSixteenColoursAndKeepsOneUserDefinedItem) {
    for (const bool transparent : {false, true}) {
        CColorCombo combo(transparent ? 1 : 0);
        const int fixed = transparent ? 17 : 16;
        ASSERT_EQ(combo.count(), fixed);
        EXPECT_EQ(combo.GetSelectedColor(), CColorCombo::kNoColor);
        if (transparent) {
            EXPECT_EQ(fw::ColorRef(combo.itemData(0).toLongLong()), CLabelObj::COLOR_TRANSPARENT);
        }
        const int red = fixed - 16 + 9;
        EXPECT_EQ(combo.itemText(red), QStringLiteral(" Red"));

        combo.SelectColor(RGB(1, 2, 3));
        EXPECT_EQ(combo.count(), fixed + 1);
        EXPECT_EQ(combo.currentIndex(), fixed);
        EXPECT_EQ(combo.itemText(fixed), fw::Str(57346));
        combo.SelectColor(RGB(4, 5, 6)); // reuses the item
        EXPECT_EQ(combo.count(), fixed + 1);
        EXPECT_EQ(combo.GetSelectedColor(), RGB(4, 5, 6));
        combo.SelectColor(RGB(255, 0, 0));
        EXPECT_EQ(combo.currentIndex(), red);
        EXPECT_EQ(combo.count(), fixed + 1);
        combo.SelectColor(CColorCombo::kSelectNothing);
        EXPECT_EQ(combo.currentIndex(), -1);
        EXPECT_EQ(combo.GetSelectedColor(), CColorCombo::kNoColor);
    }
}

// A dialog with one colour combo and one fill combo, exchanging two fields.
class ColorFillDialog : public fw::Dialog {
public:
    ColorFillDialog() : fw::Dialog(0) { EnsureCreated(); }
    fw::ColorRef color = CColorCombo::kNoColor;
    uint8_t pattern = 0xFF;

protected:
    void CreateControls() override {
        AddControl<CColorCombo>(1, 1);
        AddControl<CFillPatternCombo>(2);
    }
    void DoDataExchange(fw::DataExchange& dx) override {
        DDX_ColorCombo(dx, 1, color);
        DDX_FillPatternCombo(dx, 2, pattern);
    }
};

TEST(ColorFillExchangeTest, MixedValuesShowNothingAndStayMixedUntilPicked) {
    ColorFillDialog dialog;
    auto* colors = dialog.Item<CColorCombo>(1);
    auto* patterns = dialog.Item<CFillPatternCombo>(2);
    ASSERT_TRUE(colors && patterns);
    dialog.UpdateData(false);
    EXPECT_EQ(colors->currentIndex(), -1);
    EXPECT_EQ(patterns->currentIndex(), -1);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.color, CColorCombo::kNoColor);
    EXPECT_EQ(dialog.pattern, 0xFF);

    // The user picks "Hollow" and the transparent colour.
    ASSERT_EQ(patterns->count(), 8);
    EXPECT_EQ(patterns->itemText(7), fw::Str(57404));
    patterns->setCurrentIndex(7);
    emit patterns->activated(7);
    colors->setCurrentIndex(0);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.pattern, CFillPatternCombo::kHollow);
    EXPECT_EQ(dialog.color, CLabelObj::COLOR_TRANSPARENT);

    // Values load back into the controls, a colour outside the list as "User Defined".
    dialog.pattern = 3;
    dialog.color = RGB(10, 20, 30);
    dialog.UpdateData(false);
    EXPECT_EQ(patterns->currentIndex(), 3);
    EXPECT_EQ(colors->currentIndex(), 17);
    dialog.pattern = 42; // no such pattern: nothing selected
    dialog.UpdateData(false);
    EXPECT_EQ(patterns->currentIndex(), -1);
}

TEST(FillButtonTest, RepaintsTheBackgroundAroundTheCornerOnly) {
    QImage picture(5, 5, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    // A closed black ring keeps the white inside it from the fill.
    for (int i = 1; i <= 3; ++i)
        for (const QPoint p : {QPoint(i, 1), QPoint(i, 3), QPoint(1, i), QPoint(3, i)})
            picture.setPixel(p, qRgb(0, 0, 0));
    const QImage filled = CFillButton::FillBackground(picture, QColor(Qt::gray));
    EXPECT_EQ(filled.pixel(0, 0), QColor(Qt::gray).rgba());
    EXPECT_EQ(filled.pixel(4, 4), QColor(Qt::gray).rgba());
    EXPECT_EQ(filled.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(filled.pixel(1, 1), qRgb(0, 0, 0));

    CColorBox box;
    box.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(box.GetColor(), RGB(1, 2, 3));
}

} // namespace
