// Drawing a label page: every object kind on an image and through PDF, text placement in Liberation
// fonts, and what zoom, rotation, replication, layers and print flags do to the rendered pixels.

#include "RenderSupport.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/FontResolver.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace drawtest;

namespace {

// Red is in the lowest byte of a Colour and blue in the third, the order in which Near unpacks it.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;

// A page of `across` x `down` labels of w x h twips, no margins, at the drawing origin.
void Sheet(CQVDLabel& label, int across, int down, int w, int h) {
    // The repeat distance equals the label size, so cells adjoin without gaps and cell (1,0)
    // starts exactly w twips to the right. With the screen position at zero, drawing coordinates
    // are page coordinates, which At depends on.
    CLabelLayout l;
    l.SetPageSize({w * across, h * down});
    l.SetMargins(0, 0);
    l.SetLabelSize(w, h);
    l.SetNumAcrossDown(across, down);
    l.SetRepeatSize(w, h);
    label.SetLayout(&l);
    label.SetScreenPos({0, 0});
}

// The y axis points up, so positions down the page are negative and bottom is less than top. The
// coordinates are relative to the given cell, column first. The transparent pen leaves the fill as
// the only colour, so probes near an edge don't hit an outline.
std::unique_ptr<CRectangle> Box(int left, int top, int right, int bottom, Colour fill, QPoint cell = {}) {
    auto r = std::make_unique<CRectangle>();
    r->SetPosition(left, top);
    r->SetEndPoint(QPoint(right, bottom));
    r->SetLabel(cell);
    r->fillPattern = CShape::kSolid;
    r->color = fill;
    r->penColor = CLabelObj::COLOR_TRANSPARENT;
    return r;
}

// The text is held by the data source, not by the object, so both are handed to the label
// together; the returned id finds the object again.
int AddWithText(CQVDLabel& label, std::unique_ptr<CLabelObj> obj, const QString& data) {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(data);
    return label.AddObject(std::move(obj), std::move(ds));
}

QImage Draw(CQVDLabel& label, int w, int h, int dpi, float zoom, const RefDevice& ref = {}) {
    return RenderImage(w, h, dpi, [&](QPainter& p) { label.Draw(p, ref, zoom); });
}

// The pixel at a drawing-space point for a page at the origin.
QRgb At(const QImage& image, QPoint tw, int dpi, float zoom) {
    // A twip is 1/1440 inch, and y changes sign because image rows count downwards. At 144 dpi and
    // zoom 1 the scale is 0.1, so (1000,-750) is pixel (100,75).
    const double s = dpi * double(zoom) / 1440.0;
    return image.pixel(int(tw.x() * s), int(-tw.y() * s));
}

// Each channel may differ by up to 8, which leaves room for small rendering differences but keeps
// the test colours far apart.
bool Near(QRgb a, Colour expected) {
    const QColor e(int(expected & 0xFF), int((expected >> 8) & 0xFF), int((expected >> 16) & 0xFF));
    return std::abs(qRed(a) - e.red()) <= 8 && std::abs(qGreen(a) - e.green()) <= 8 &&
           std::abs(qBlue(a) - e.blue()) <= 8;
}

constexpr Colour kWhite = 0xFFFFFF;

} // namespace

TEST(LabelDraw, ZoomRotationReplicationLayersAndPrintFlags) {
    // At 144 dpi and zoom 1 a pixel is exactly 10 twips, so the box edges fall on whole pixels.
    constexpr int kDpi = 144;
    struct Probe {
        QPoint tw; // drawing twips
        Colour expected;
    };
    struct Case {
        const char* name;
        float zoom;
        bool printer;
        std::function<void(CQVDLabel&, CLabelObj&)> setup;
        std::vector<Probe> probes;
    };
    // A red box in cell (0,0) of a 2 x 2 sheet of 2880 x 2160 labels: x 500..1500, y -500..-1000.
    const QPoint inside(1000, -750);
    // Offsets of one cell across and one down: a replicated copy has the same place in its own
    // cell, so adding them to a point of the box finds the copy.
    const QPoint right(2880, 0), down(0, -2160);
    // Probes are in twips and At applies the zoom, so the same points hold at each zoom; 1450 and
    // 1550 lie 50 twips either side of the right edge. The quarter turn about (1000,-750) changes
    // the 1000 x 500 box to x 750..1250 and y -250..-1250, so (1000,-1200) becomes red and
    // (1400,-750) white.
    const std::vector<Case> cases = {
        {"plain", 1, false, {}, {{inside, kRed}, {inside + right, kWhite}, {{1600, -750}, kWhite}}},
        {"zoom 2", 2, false, {}, {{inside, kRed}, {{1450, -950}, kRed}, {{1550, -750}, kWhite}}},
        {"zoom 0.5", 0.5f, false, {}, {{inside, kRed}, {{1700, -750}, kWhite}}},
        {"quarter turn about the centre",
         1,
         false,
         [](CQVDLabel&, CLabelObj& o) { o.SetRotation(90); },
         {{{1000, -1200}, kRed}, {{1400, -750}, kWhite}}},
        {"replicated to all labels",
         1,
         false,
         [](CQVDLabel&, CLabelObj& o) { o.SetReplication(1); },
         {{inside, kRed}, {inside + right, kGreen}, {inside + down, kGreen}, {inside + right + down, kGreen}}},
        {"replicated along the row",
         1,
         false,
         [](CQVDLabel&, CLabelObj& o) { o.SetReplication(2); },
         {{inside, kRed}, {inside + right, kGreen}, {inside + down, kWhite}, {inside + right + down, kWhite}}},
        {"replicated down the column",
         1,
         false,
         [](CQVDLabel&, CLabelObj& o) { o.SetReplication(3); },
         {{inside, kRed}, {inside + right, kWhite}, {inside + down, kGreen}, {inside + right + down, kWhite}}},
        {"inactive layer",
         1,
         false,
         [](CQVDLabel& l, CLabelObj& o) {
             // The object stays visible in itself; only its layer is switched off, and that alone
             // must keep it from being drawn.
             const int layer = l.GetLayers().AddLayer();
             l.GetLayers().ActivateLayer(layer, false);
             o.SetLayerID(layer);
         },
         {{inside, kWhite}}},
        {"switched invisible", 1, false, [](CQVDLabel&, CLabelObj& o) { o.SetVisible(false); }, {{inside, kWhite}}},
        {"hidden at print, on screen",
         1,
         false,
         [](CQVDLabel&, CLabelObj& o) { o.SetHideAtPrint(true); },
         {{inside, kRed}}},
        {"hidden at print, for the printer",
         1,
         true,
         [](CQVDLabel&, CLabelObj& o) { o.SetHideAtPrint(true); },
         {{inside, kWhite}}},
        {"annotation, for the printer",
         1,
         true,
         [](CQVDLabel&, CLabelObj& o) { o.SetAnnotation(true); },
         {{inside, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new label for each case, since the setups change layers and object flags that would
        // carry over.
        CQVDLabel label;
        Sheet(label, 2, 2, 2880, 2160);
        // Copies are drawn in this colour instead of their own, so a probe can tell a copy from
        // the red original.
        label.SetReplicationColor(kGreen);
        const int id = label.AddObject(Box(500, -500, 1500, -1000, kRed));
        // The setup runs after the object was added, as it works on the label's own object and may
        // need its layers too. An empty function means no change.
        if (c.setup) c.setup(label, *label.GetObject(id));
        RefDevice ref;
        // The hide-at-print cases differ only in this flag: the same object is drawn for the
        // screen and left out for the printer.
        ref.printer = c.printer;
        // The image covers the whole 5760 x 4320 sheet at the given zoom: 576 x 432 pixels at zoom
        // 1, 288 x 216 at 0.5.
        const int w = int(5760 * kDpi * c.zoom / 1440), h = int(4320 * kDpi * c.zoom / 1440);
        const QImage image = Draw(label, w, h, kDpi, c.zoom, ref);
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(Near(At(image, probe.tw, kDpi, c.zoom), probe.expected))
                << "at " << probe.tw.x() << "," << probe.tw.y() << " got " << std::hex
                << At(image, probe.tw, kDpi, c.zoom);
    }
}

TEST(LabelDraw, ReplicatedCopiesLieUnderTheOriginalsAndBoxEdgesSnapToPixels) {
    CQVDLabel label;
    Sheet(label, 2, 1, 2880, 2160);
    label.SetReplicationColor(kGreen);
    // The copy in the second cell covers 1440 twips each way, and the blue box only the first 720
    // of them. The point 300 twips into the cell is therefore in both, and the one at 1000 in the
    // copy alone.
    auto red = Box(0, 0, 1440, -1440, kRed);
    red->SetReplication(1);
    label.AddObject(std::move(red));
    label.AddObject(Box(0, 0, 720, -720, kBlue, {1, 0}));
    const QImage image = Draw(label, 576, 216, 96, 1.0f);
    EXPECT_TRUE(Near(At(image, {2880 + 300, -300}, 96, 1), kBlue)); // the cell's own object on top
    EXPECT_TRUE(Near(At(image, {2880 + 1000, -1000}, 96, 1), kGreen));
    // 1440 twips at 96 dpi is exactly 96 pixels: columns 0..95 red, 96 not.
    EXPECT_TRUE(Near(image.pixel(95, 50), kRed));
    // A lightly tinted pixel is accepted as well as white. Pure red has a grey value of 87, so the
    // bound of 180 still fails if the fill reaches one column too far.
    EXPECT_TRUE(Near(image.pixel(96, 50), kWhite) || qGray(image.pixel(96, 50)) > 180);
}

TEST(LabelDraw, TextInLiberationFontsLandsWhereItsBoxSays) {
    // The expected positions below come from Liberation metrics, so the substitution is checked
    // first; with another font the numbers would mean nothing.
    EXPECT_EQ(FontResolver::Family(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontResolver::Family(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    constexpr int kDpi = 300;
    CQVDLabel label;
    Sheet(label, 1, 1, 5760, 2880);
    auto text = std::make_unique<CText>();
    LogFont font = text->GetFont();
    // A negative height sets the em size, as in a Windows LOGFONT, where a positive one would set
    // the height of the line cell.
    font.height = -720;
    text->SetFont(font);
    text->SetLeading(0); // the font's own line spacing
    // The four letters take about 2080 twips, well below this width, so the text stays on one
    // line.
    text->SetWordWrapWidth(5000);
    text->SetPosition(400, -300);
    // The label takes ownership below, so a plain pointer is kept to ask the object for its box
    // after drawing.
    CText* t = text.get();
    AddWithText(label, std::move(text), QStringLiteral("HHHH"));
    const QImage image = Draw(label, 1200, 600, kDpi, 1.0f);
    const QRect ink = InkBox(image);
    // Without any ink the box is null and the comparisons that follow would be meaningless, so the
    // test stops here.
    ASSERT_FALSE(ink.isNull());
    // Liberation Sans in units of 1/2048 em: ascent 1854, descent 434, line gap 67, cap height 1409; H
    // advances 1479 with bearings 168 (left) and 167 (right). At an em of 720 twips a unit is 0.3516 twips:
    // line spacing 2355 units = 827.9, ascent 651.8, cap height 495.4, four H 5916 units = 2079.8, bearings
    // 59.1 and 58.7 twips. A twip is s = 300/1440 pixels.
    const TwRect box = t->GetBoundingBox();
    // The anchor is the top left corner of the box and must come through unchanged; only the
    // height depends on font metrics and gets a tolerance.
    EXPECT_EQ(box.left, 400);
    EXPECT_EQ(box.top, -300);
    EXPECT_NEAR(box.top - box.bottom, 827.9, 1.0);
    // The baseline lies one ascent below the box's top: (300 + 651.8) s = 198.3; H sits on it and rises by the
    // cap height to (300 + 651.8 - 495.4) s = 95.1; the ink runs from (400 + 59.1) s = 95.6 to
    // (400 + 2079.8 - 58.7) s = 504.4.
    EXPECT_NEAR(ink.bottom() + 1, 198.3, 1.5);
    EXPECT_NEAR(ink.top(), 95.1, 1.5);
    EXPECT_NEAR(ink.left(), 95.6, 1.5);
    // QRect::right() is the last inked column itself, so one is added to reach the outer edge of
    // the ink, as with bottom() above. left() and top() are edges already.
    EXPECT_NEAR(ink.right() + 1, 504.4, 2.0);
}

TEST(LabelDraw, WrappedJustifiedTextStaysInsideItsBox) {
    struct Case {
        quint8 justification;
        bool wrapDisabled;
    } cases[] = {{CText::kLeft, false}, {CText::kCentre, false}, {CText::kRight, false},
                 {CText::kFull, false}, {CText::kLeft, true},    {CText::kRight, true}};
    for (const Case& c : cases) {
        // The trace number packs both settings: the last digit is the wrap flag and the digits
        // before it are the justification.
        SCOPED_TRACE(int(c.justification) * 10 + c.wrapDisabled);
        CQVDLabel label;
        Sheet(label, 1, 1, 7200, 5760);
        auto text = std::make_unique<CText>();
        text->SetWordWrapWidth(2200);
        text->SetPosition(2000, -500);
        text->SetJustification(c.justification);
        text->SetWordWrapDisabled(c.wrapDisabled);
        CText* t = text.get();
        AddWithText(label, std::move(text), QStringLiteral("alpha beta gamma delta epsilon\tzeta"));
        const QImage image = Draw(label, 1000, 800, 200, 1.0f);
        const TwRect box = t->GetBoundingBox();
        // With wrapping disabled the text must stay on one line although it is given the same wrap
        // width. With wrapping only a minimum is asked, since the exact breaks depend on the
        // font's widths.
        if (c.wrapDisabled) {
            EXPECT_EQ(t->GetLayoutLines(), 1);
        } else {
            EXPECT_GE(t->GetLayoutLines(), 2);
        }
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull());
        const double s = 200 / 1440.0;
        // The ink is held against the box that the object reports after layout, not against the
        // wrap width, so the same check serves both modes. Two pixels of slack allow for smoothed
        // edges: a left edge at 2000 twips is pixel 277.8, so ink may begin at 276.
        EXPECT_GE(ink.left(), box.left * s - 2);
        EXPECT_LE(ink.right(), box.right * s + 2);
        EXPECT_GE(ink.top(), -box.top * s - 2);
        EXPECT_LE(ink.bottom(), -box.bottom * s + 2);
    }
}

namespace {

// One object of every kind on a 2 x 1.5 inch label.
void EveryKindPage(CQVDLabel& label) {
    // The objects are laid out without overlapping, and the test below probes some of them by
    // position, so moving one here means changing its probe there.
    Sheet(label, 1, 1, 2880, 2160);
    auto text = std::make_unique<CText>();
    text->SetPosition(100, -100);
    text->SetWordWrapWidth(1500);
    text->SetShadow(4);
    AddWithText(label, std::move(text), QStringLiteral("Quorvi 123\nsecond line"));

    auto rich = std::make_unique<CRichText>();
    rich->SetPosition(1700, -100);
    // The height is negative because the box extends down from its top: it spans x 1700..2800 and
    // y -100..-800.
    rich->SetSize(1100, -700);
    AddWithText(label, std::move(rich), QStringLiteral("\\fs28 \\b Bold\\b0  and \\i italic\\i0\\par\\qc centred"));

    // A checkerboard of squares 4 pixels wide: pixel (5,1) has 5/4 + 1/4 = 1, which is odd, so it
    // is black. Hard edges between the squares show up any shift or smoothing between the two
    // outputs.
    QImage picture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(0, 0, 0) : qRgb(255, 200, 0));
    auto image = std::make_unique<CImage>();
    image->Create(picture);
    image->SetAnchorPoint(CImage::kLeftTop);
    image->SetBoundingBox(TwRect{100, -900, 700, -1500});
    label.AddObject(std::move(image));

    // The hatch uses three colours: blue lines, a yellow ground (red and green bytes set) and a
    // black pen in place of the transparent one from Box.
    auto hatch = Box(800, -900, 1300, -1400, kBlue);
    hatch->fillPattern = 4;
    hatch->bkColor = 0x00FFFF;
    hatch->penColor = 0;
    label.AddObject(std::move(hatch));

    auto rounded = std::make_unique<CRoundedRect>();
    rounded->SetPosition(1400, -900);
    rounded->SetEndPoint(QPoint(1900, -1400));
    rounded->fillPattern = CShape::kSolid;
    rounded->color = kGreen;
    label.AddObject(std::move(rounded));

    auto oval = std::make_unique<COval>();
    oval->SetPosition(2000, -900);
    oval->SetEndPoint(QPoint(2700, -1400));
    oval->penWidth = 40;
    label.AddObject(std::move(oval));

    auto line = std::make_unique<CLine>();
    line->SetLineEnds(100, -1700, 2700, -1700);
    line->style = CLine::kDashed;
    line->penWidth = 30;
    label.AddObject(std::move(line));

    // The members are finished before grouping, because the group takes them over and gets the
    // label's layout along with them.
    std::vector<std::unique_ptr<CLabelObj>> members;
    members.push_back(Box(100, -1850, 600, -2050, kRed));
    members.push_back(Box(700, -1850, 1200, -2050, kBlue));
    auto group = std::make_unique<CGroupedObject>();
    group->Create(std::move(members), &label.GetLayout());
    label.AddObject(std::move(group), 0);

    auto bars = std::make_unique<CCode128>();
    bars->SetPosition(1400, -1780);
    // The bars reach from y -1780 down to -2080, so the pixel row at 1900 twips that the test
    // scans crosses them.
    bars->SetBarHeight(300);
    bars->printHR = 0;
    AddWithText(label, std::move(bars), QStringLiteral("QV123"));
}

} // namespace

TEST(LabelDraw, EveryKindRendersTheSameOnAnImageAndThroughPdf) {
    constexpr int kDpi = 300;
    CQVDLabel label;
    EveryKindPage(label);
    // One function paints both outputs, so a difference can only come from the way they are
    // rendered.
    const auto paint = [&](QPainter& p) { label.Draw(p, RefDevice{}, 1.0f); };
    const QImage raster = RenderImage(600, 450, kDpi, paint);
    const QImage pdf = RenderPdf(600, 450, kDpi, paint);
    // The size must match before pixels are compared one with another; a failed conversion ends
    // the test here.
    ASSERT_FALSE(pdf.isNull()) << "pdftoppm failed";
    ASSERT_EQ(pdf.size(), raster.size());
    // Something of every object is there.
    EXPECT_LT(qGray(raster.pixel(int(1000 * kDpi / 1440.0), int(1100 * kDpi / 1440.0))), 250); // hatch
    // The probes are centres: (1650,1150) of the rounded rectangle and (350,1950) of the group's
    // first member, which also shows that a group draws its members in their places.
    EXPECT_TRUE(Near(raster.pixel(int(1650 * kDpi / 1440.0), int(1150 * kDpi / 1440.0)), kGreen));
    EXPECT_TRUE(Near(raster.pixel(int(350 * kDpi / 1440.0), int(1950 * kDpi / 1440.0)), kRed));
    int barInk = 0; // the bar code's row of bars
    // Counts dark pixels along one row from x 291 to 582. More than 40 of them means that there
    // are real bars and not just a stray line.
    for (int x = int(1400 * kDpi / 1440.0); x < int(2800 * kDpi / 1440.0); ++x)
        barInk += qGray(raster.pixel(x, int(1900 * kDpi / 1440.0))) < 128;
    EXPECT_GT(barInk, 40);
    const int total = raster.width() * raster.height();
    // Counted with each image as the first argument, so the result doesn't rely on the comparison
    // being symmetric.
    const int ab = CountMismatches(raster, pdf), ba = CountMismatches(pdf, raster);
    // The bound is 1350 of 270000 pixels, half a percent. Both images are kept for inspection when
    // the two counts together exceed it, while each count is then held to the bound separately.
    if (ab + ba > total / 200) {
        raster.save(QStringLiteral("/tmp/draw-raster.png"));
        pdf.save(QStringLiteral("/tmp/draw-pdf.png"));
    }
    EXPECT_LT(ab, total / 200);
    EXPECT_LT(ba, total / 200);
}

TEST(LabelDraw, NonPrintableBandAndCellOutlines) {
    constexpr int kDpi = 144;
    CQVDLabel label;
    Sheet(label, 1, 1, 2880, 2160);
    RefDevice ref;
    // 360 twips are 36 pixels at 144 dpi, so the printable part of the 288 x 216 image is x
    // 36..252 and y 36..180.
    ref.printableMarginsTw = QMarginsF(360, 360, 360, 360);
    // QRect's right() and bottom() are inclusive, hence the <= in both loops. The tolerance of 12
    // keeps the band's grey 0xE0 apart from the outline's 0xC0, which is 32 levels away.
    const auto greyIn = [](const QImage& image, QRect r, int grey) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += std::abs(qGray(image.pixel(x, y)) - grey) < 12;
        return n;
    };
    // The band rectangle lies within the top margin but starts 2 pixels in, clear of the cell
    // outline; the middle one lies wholly inside the printable part.
    const QRect band(2, 2, 280, 30), middle(60, 60, 160, 90);
    const QImage off = Draw(label, 288, 216, kDpi, 1.0f, ref);
    // The margins are already set in the device, but the band must not appear until the label is
    // told to show it.
    EXPECT_EQ(greyIn(off, band, 0xE0), 0);
    label.SetShowNonPrintableArea(true);
    const QImage on = Draw(label, 288, 216, kDpi, 1.0f, ref);
    EXPECT_GT(greyIn(on, band, 0xE0), 50);
    EXPECT_EQ(greyIn(on, middle, 0xE0), 0);
    // The cell outline: light grey along the edge for a rectangle, not at the corner for a round label.
    EXPECT_GT(greyIn(off, QRect(100, 0, 80, 1), 0xC0), 40);
    // Works on a copy of the current layout, so the round label keeps the same size and page as
    // the rectangular one.
    CLabelLayout round = label.GetLayout();
    round.SetLblShape(2);
    label.SetLayout(&round);
    const QImage oval = Draw(label, 288, 216, kDpi, 1.0f);
    // The ellipse inscribed in 288 x 216 pixels is still about 53 rows down at column 20, so the
    // corner square must be free of outline. It touches the top edge at column 144, where the next
    // check looks.
    EXPECT_EQ(greyIn(oval, QRect(0, 0, 20, 20), 0xC0), 0);
    EXPECT_GT(greyIn(oval, QRect(130, 0, 28, 2), 0xC0), 0);
}
