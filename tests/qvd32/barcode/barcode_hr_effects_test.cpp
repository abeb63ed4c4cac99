// The human-readable text of a bar code takes the text effects of its font: background colour, shadow in
// a direction, outline instead of (or around) the filled glyphs.

#include "BarcodeTestSupport.h"

#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CEAN.h"

#include <gtest/gtest.h>

#include <QRect>

#include <functional>

namespace {

using bctest::kDpi;
// Colours as the engine stores them: 0x00BBGGRR.
constexpr Colour kYellow = 0x0000FFFF;
constexpr Colour kRed = 0x000000FF;
constexpr Colour kBlue = 0x00FF0000;

bool IsYellow(QRgb c) {
    return qRed(c) > 220 && qGreen(c) > 220 && qBlue(c) < 40;
}
bool IsStrongRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsBlue(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}
bool IsBlack(QRgb c) {
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

struct Symbol {
    const char* name;
    std::function<std::unique_ptr<CBarCode>()> make;
    QString data;
};

template <class T> std::function<std::unique_ptr<CBarCode>()> MakeSymbol() {
    return [] {
        auto bc = std::make_unique<T>();
        bc->densityFormat = CBarCode::kMils;
        bc->density = 15.0;
        bc->height = 720;
        LogFont f = bc->GetFont();
        f.height = -240; // 12 pt
        bc->SetFont(f);
        return std::unique_ptr<CBarCode>(std::move(bc));
    };
}

const Symbol kSymbols[] = {{"Code128", MakeSymbol<CCode128>(), "HR 0123"}, {"Ean13", MakeSymbol<CEAN>(), "590123412345"}};

// Rows of the image that lie below the regular bars (the human-readable band and what is under it).
int BandTop(const QImage& img) {
    const int row = bctest::BarRow(img.convertToFormat(QImage::Format_Grayscale8));
    int x = 0;
    while (x < img.width() && !IsBlack(img.pixel(x, row)))
        ++x;
    // The first bar of a Code 128 is not a guard; for EAN the shortest bar ends the regular bars.
    int bottom = img.height();
    for (int bx = x; bx < img.width(); ++bx) {
        if (!IsBlack(img.pixel(bx, row))) continue;
        int y = row;
        while (y + 1 < img.height() && IsBlack(img.pixel(bx, y + 1)))
            ++y;
        bottom = std::min(bottom, y);
    }
    return bottom + 1;
}

struct Count {
    int yellow = 0, red = 0, blue = 0, black = 0;
    QRect glyphs; // the black text pixels
    QRect inked;  // the black and the red text pixels
};

// Colours met in the band, with black pixels counted only where the bars-only drawing is white.
Count CountBand(const QImage& img, const QImage& bars) {
    Count n;
    for (int y = BandTop(bars); y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            n.yellow += IsYellow(c);
            if (IsStrongRed(c)) {
                ++n.red;
                n.inked |= QRect(x, y, 1, 1);
            }
            n.blue += IsBlue(c);
            const bool bar = x < bars.width() && y < bars.height() && IsBlack(bars.pixel(x, y));
            if (IsBlack(c) && !bar) {
                ++n.black;
                n.glyphs |= QRect(x, y, 1, 1);
                n.inked |= QRect(x, y, 1, 1);
            }
        }
    return n;
}

class HrEffectsTest : public ::testing::TestWithParam<Symbol> {
protected:
    // The quiet zones give the symbol the same frame with and without its text.
    void SetUp() override { CBarCode::SetQuietZone(true); }
    void TearDown() override { CBarCode::SetQuietZone(false); }

    QImage Bars() {
        std::unique_ptr<CBarCode> bc = GetParam().make();
        bc->printHR = 0;
        return bctest::RenderPrintedColour(*bc, GetParam().data, kDpi);
    }
};

TEST_P(HrEffectsTest, BackgroundFillsTheTextBandOnly) {
    std::unique_ptr<CBarCode> bc = GetParam().make();
    bc->SetBkColor(kYellow);
    const QImage img = bctest::RenderPrintedColour(*bc, GetParam().data, kDpi);
    const Count band = CountBand(img, Bars());
    EXPECT_GT(band.yellow, 100);
    EXPECT_GT(band.black, 0) << "the digits are drawn over the background";
    // Nothing yellow among the bars.
    for (int y = 0; y < BandTop(img) - 1; ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_FALSE(IsYellow(img.pixel(x, y))) << x << "," << y;
}

TEST_P(HrEffectsTest, OutlineStrokesTheGlyphsInTheTextColour) {
    std::unique_ptr<CBarCode> bc = GetParam().make();
    bc->SetUseOutline(true);
    bc->SetColor(kBlue);
    bc->SetFillColor(CLabelObj::COLOR_TRANSPARENT);
    const QImage img = bctest::RenderPrintedColour(*bc, GetParam().data, kDpi);
    const Count band = CountBand(img, Bars());
    EXPECT_GT(band.blue, 50);
    EXPECT_EQ(band.black, 0) << "hollow glyphs";
    // With a fill colour the glyphs are filled and outlined.
    bc->SetFillColor(0x000000);
    const Count filled = CountBand(bctest::RenderPrintedColour(*bc, GetParam().data, kDpi), Bars());
    EXPECT_GT(filled.blue, 0);
    EXPECT_GT(filled.black, 0);
}

INSTANTIATE_TEST_SUITE_P(Symbols, HrEffectsTest, ::testing::ValuesIn(kSymbols),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShadowCase {
    quint8 direction; // 1 N, 2 NE, 3 E, 4 SE, 5 S, 6 SW, 7 W, 8 NW
    int dx, dy;       // the sign of the shadow's offset from the glyphs, y down
};

class HrShadowTest : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(HrShadowTest, ShadowLiesOffsetInItsDirection) {
    const ShadowCase& c = GetParam();
    CBarCode::SetQuietZone(true);
    std::unique_ptr<CBarCode> bc = MakeSymbol<CCode128>()();
    bc->SetShadow(c.direction);
    bc->SetShadowColor(kRed);
    const QImage img = bctest::RenderPrintedColour(*bc, "HR 0123", kDpi);
    bc->printHR = 0;
    const QImage bars = bctest::RenderPrintedColour(*bc, "HR 0123", kDpi);
    CBarCode::SetQuietZone(false);
    const Count n = CountBand(img, bars);
    ASSERT_GT(n.red, 20);
    ASSERT_GT(n.black, 20);
    // The shadow widens the inked area on its side only.
    const int dx = (n.inked.right() - n.glyphs.right()) - (n.glyphs.left() - n.inked.left());
    const int dy = (n.inked.bottom() - n.glyphs.bottom()) - (n.glyphs.top() - n.inked.top());
    EXPECT_EQ(dx > 0 ? 1 : dx < 0 ? -1 : 0, c.dx) << "direction " << int(c.direction) << ": " << dx;
    EXPECT_EQ(dy > 0 ? 1 : dy < 0 ? -1 : 0, c.dy) << "direction " << int(c.direction) << ": " << dy;
}

INSTANTIATE_TEST_SUITE_P(Directions, HrShadowTest,
                         ::testing::Values(ShadowCase{1, 0, -1}, ShadowCase{3, 1, 0}, ShadowCase{5, 0, 1},
                                           ShadowCase{7, -1, 0}, ShadowCase{2, 1, -1}, ShadowCase{6, -1, 1}),
                         [](const auto& info) { return "Direction" + std::to_string(info.param.direction); });

} // namespace
