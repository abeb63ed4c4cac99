// How bar codes are drawn apart from their bars: the invalid-data frame, anchors, human-readable text,
// the circular and square shapes, rotation, and the density figures.

#include "BarcodeTestSupport.h"

#include "qvd32/draw/RefDevice.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using bctest::kDpi;

// Draws on a 4 x 3 inch white image at 300 dpi with the label origin (0, 0) at (1 in, 1 in).
QImage DrawOn(CBarCode& bc, const QString& data, bool printer) {
    QImage img(4 * kDpi, 3 * kDpi, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 300 / 0.0254 is 11811.02, and adding 0.5
    // before the cast rounds to the nearest whole number, 11811.
    const int dpm = int(kDpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    RefDevice ref;
    ref.dev = &img;
    ref.dpiX = ref.dpiY = kDpi;
    ref.printer = printer;
    // The shift of one inch leaves blank image to the left of and above the origin, so centred,
    // right-anchored and rotated symbols are not clipped at the edge.
    p.translate(kDpi, kDpi);
    bc.Draw(p, ref, 0, 0, 1.0f, &data);
    return img;
}

// The box around the pixels matching `pred`.
template <class Pred> QRect Extent(const QImage& img, Pred pred) {
    // A default QRect is null, and uniting it with a pixel gives just that pixel. If nothing
    // matches, the box stays null, which callers detect with isEmpty().
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
    return r;
}

// Pure red has a qGray of about 87 and so counts as dark too. Finding no dark pixel on the printer
// therefore also rules out the red frame.
bool IsDark(QRgb c) {
    return qGray(c) < 128;
}

bool IsRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

TEST(BarCodeDrawing, InvalidDataShowsACrossedFrameOnScreenOnly) {
    CCode128 bc;
    bc.subset = 3;
    EXPECT_FALSE(Extent(DrawOn(bc, "12AB", false), IsRed).isEmpty());
    EXPECT_TRUE(Extent(DrawOn(bc, "12AB", true), IsDark).isEmpty());
    EXPECT_FALSE(bc.IsDataValid());
}

TEST(BarCodeDrawing, AnchorPutsTheOriginLeftCentreOrRight) {
    CCode128 bc;
    bc.density = 10.0;
    bc.printHR = 0;
    const QRect left = Extent(DrawOn(bc, "ANCHOR", true), IsDark);
    bc.anchor = 1;
    const QRect centre = Extent(DrawOn(bc, "ANCHOR", true), IsDark);
    bc.anchor = 2;
    const QRect right = Extent(DrawOn(bc, "ANCHOR", true), IsDark);
    EXPECT_EQ(left.left(), kDpi);
    EXPECT_NEAR(centre.center().x(), kDpi, 2);
    EXPECT_NEAR(right.right(), kDpi, 2);
    EXPECT_EQ(left.top(), kDpi);
    EXPECT_EQ(left.height(), 150); // 720 twips of bars = half an inch
}

TEST(BarCodeDrawing, QuietZonesWidenTheSymbol) {
    CCode128 bc;
    bc.density = 10.0;
    bc.printHR = 0;
    const QString data = "QUIET";
    bc.Layout(&data);
    const int plain = bc.GetBoundingBox().Width();
    // The setting is static and shared by all bar codes, so it has to be switched off again before
    // the test ends, or later tests would measure wider symbols. The box follows it only after
    // another Layout.
    CBarCode::SetQuietZone(true);
    bc.Layout(&data);
    const int quiet = bc.GetBoundingBox().Width();
    const QRect bars = Extent(DrawOn(bc, data, true), IsDark);
    CBarCode::SetQuietZone(false);
    // A module of 10 mils is 14.4 twips, so twenty of them add 288 twips. In the image the bars
    // start ten modules of 3 dots in, at x = 330.
    EXPECT_NEAR(quiet - plain, 20 * 14.4, 1); // ten modules of 10 mils each side
    EXPECT_EQ(bars.left(), kDpi + 10 * 3);
}

TEST(BarCodeDrawing, HumanReadableTextBelowOrAboveInTheObjectsFont) {
    CCode39 bc;
    bc.density = 10.0;
    bc.height = 720;
    QImage below = DrawOn(bc, "HR TEXT", true);
    const QRect all = Extent(below, IsDark);
    EXPECT_GT(all.bottom(), kDpi + 150 + 10) << "text under the bars";
    bc.hrBelow = 0;
    QImage above = DrawOn(bc, "HR TEXT", true);
    const QRect allAbove = Extent(above, IsDark);
    EXPECT_NEAR(allAbove.top(), kDpi, 12) << "text at the top";
    EXPECT_GT(allAbove.bottom(), kDpi + 150);

    // Size to fit spreads the text over the symbol's width.
    bc.hrBelow = 1;
    bc.hrSizeToFit = 1;
    const QImage fitted = DrawOn(bc, "HR TEXT", true);
    // The bars end 150 rows below the origin, at row 450, so a crop from row 452 holds only text.
    // The crop for the bars keeps rows 300 to 439 and so leaves the text out.
    const QRect text = Extent(fitted, [](QRgb c) { return IsDark(c); }) & QRect(0, kDpi + 152, 4 * kDpi, kDpi);
    const QRect bars = Extent(fitted, IsDark) & QRect(0, kDpi, 4 * kDpi, 140);
    EXPECT_GT(text.width(), bars.width() * 0.85);
}

TEST(BarCodeDrawing, CircularAndSquareShapes) {
    CCode128 bc;
    bc.density = 10.0;
    bc.height = 288;
    bc.radius = 720;
    bc.shape = CBarCode::kCircular;
    bc.startAngle = 0;
    bc.endAngle = 180;
    const QImage arc = DrawOn(bc, "ROUND", true);
    const QRect a = Extent(arc, IsDark);
    // The upper half-ring: radius 0.5 in plus 0.2 in of bars around the frame's centre.
    const int r = int((720 + 288) * kDpi / 1440.0);
    // Here r is 1008 * 300 / 1440 = 210 dots, so the half-ring is about 420 dots wide and 210
    // high, and its centre falls at (510, 510).
    EXPECT_NEAR(a.width(), 2 * r, 6);
    EXPECT_NEAR(a.height(), r, 6);
    const QPoint centre(kDpi + r, kDpi + r);
    EXPECT_FALSE(IsDark(arc.pixel(centre))) << "nothing inside the radius";

    bc.shape = CBarCode::kRectangular;
    const QImage square = DrawOn(bc, "SQ", true);
    const QRect s = Extent(square, IsDark);
    EXPECT_NEAR(s.width(), s.height(), 2);
    const TwRect f = bc.GetBoundingBox();
    // The frame in twips must be exactly square, while the drawn pixels are allowed a small
    // tolerance for rounding to whole dots.
    EXPECT_EQ(f.Width(), f.Height());
    EXPECT_NEAR(s.width(), f.Width() * kDpi / 1440.0, 3);
}

TEST(BarCodeDrawing, RotationTurnsTheSymbolAboutItsOrigin) {
    CCode128 bc;
    bc.density = 10.0;
    bc.printHR = 0;
    const QRect flat = Extent(DrawOn(bc, "TURN", true), IsDark);
    bc.SetRotation(90);
    const QRect turned = Extent(DrawOn(bc, "TURN", true), IsDark);
    // The flat symbol extends right and down from the origin. Turned 90 degrees counterclockwise
    // it extends right and up, so width and height swap and its last row is 299, just above the
    // origin.
    EXPECT_EQ(turned.width(), flat.height());
    EXPECT_EQ(turned.height(), flat.width());
    EXPECT_EQ(turned.left(), kDpi);
    EXPECT_EQ(turned.bottom(), kDpi - 1);
}

TEST(BarCodeDrawing, MatrixModulesAndComment) {
    CDataMatrix dm;
    dm.SetModuleSize(C2DBarCode::MilsToModuleUnits(20)); // 20 mils = 6 dots at 300 dpi
    const QImage plain = DrawOn(dm, "DM", true);
    const QRect symbol = Extent(plain, IsDark);
    // The pattern is read after DrawOn because drawing is what encodes the data here. With whole
    // 6-dot modules the size can be compared exactly.
    EXPECT_EQ(symbol.width(), dm.GetPattern().cols * 6);
    EXPECT_EQ(symbol.height(), dm.GetPattern().rows * 6);
    dm.SetComment("Comment below");
    const QRect withComment = Extent(DrawOn(dm, "DM", true), IsDark);
    EXPECT_GT(withComment.bottom(), symbol.bottom() + 5);
}

TEST(BarCodeDensities, FiguresAndConversion) {
    CCode39 bc; // ratio 3, gap 1: 16 modules per character
    bc.density = 10.0;
    RefDevice ref;
    double cpi = 0, dots = 0, mils = 0;
    // With the last argument false the object's own density comes back, although the value passed
    // is 0; with true the passed value is converted. A character of 16 modules at 10 mils gives
    // 1000 / 160 = 6.25 per inch.
    EXPECT_DOUBLE_EQ(CBarCode::CalcDensities(ref, &bc, "ABC", 300, cpi, dots, mils, 0, 0, false), 10.0);
    EXPECT_DOUBLE_EQ(mils, 10.0);
    EXPECT_DOUBLE_EQ(dots, 3.0);
    EXPECT_DOUBLE_EQ(cpi, 6.25);
    // 3 dots at 300 dpi, in the object's format (mils).
    EXPECT_DOUBLE_EQ(CBarCode::CalcDensities(ref, &bc, "ABC", 300, cpi, dots, mils, 3, CBarCode::kDotsPerNarrow, true),
                     10.0);
    CEAN ean; // nominal 13 mils
    ean.densityFormat = CBarCode::kPercent;
    ean.density = 100.0;
    // A module of 26 mils is twice the nominal 13, hence 200 percent. A digit takes 7 modules, or
    // 182 mils, which gives about 5.49 characters per inch.
    EXPECT_NEAR(CBarCode::CalcDensities(ref, &ean, "590123412345", 300, cpi, dots, mils, 26, CBarCode::kMils, true),
                200.0, 1e-9);
    EXPECT_DOUBLE_EQ(cpi, 1000.0 / (26 * 7));
}

} // namespace
