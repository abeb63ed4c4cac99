// Drawing single objects: pictures (fitting, data paths, the missing-picture mark, readability), rich
// text (fitting, vertical alignment, printability) and text effects, checked on rendered pixels.

#include "RenderSupport.h"

#include "qvd32/draw/RefDevice.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CText.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

// The 300 x 200 pixel canvas thus covers 3000 x 2000 twips, and an object edge at 500 twips falls
// on pixel 50.
constexpr int kDpi = 144; // 10 twips per pixel

// Screen and printer cases draw on the same kind of white image; only the flag in the reference
// device differs, so a difference in pixels comes from how the object treats a printer.
QImage DrawOne(CLabelObj& obj, const QString* text, bool printer = false) {
    RefDevice ref;
    ref.printer = printer;
    return RenderImage(300, 200, kDpi, [&](QPainter& p) { obj.Draw(p, ref, 0, 0, 1.0f, text); });
}

QImage Solid(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// The limit is strict on purpose of blends: for grey 0x80 (128) a channel may be 113 to 143, so a
// half-covered edge pixel between black or red and white does not count.
bool IsColour(QRgb px, QColor c) {
    return std::abs(qRed(px) - c.red()) < 16 && std::abs(qGreen(px) - c.green()) < 16 &&
           std::abs(qBlue(px) - c.blue()) < 16;
}

int CountColour(const QImage& image, QColor c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += IsColour(image.pixel(x, y), c);
    return n;
}

// A picture box of 1000 x 1000 twips (100 x 100 pixels) with its top-left corner at (500, -500).
std::unique_ptr<CImage> PictureBox() {
    auto image = std::make_unique<CImage>();
    image->SetAnchorPoint(CImage::kLeftTop);
    // Heights run downwards as negative numbers, so -500 to -1500 covers pixel rows 50 to 150.
    image->SetBoundingBox(TwRect{500, -500, 1500, -1500});
    return image;
}

} // namespace

TEST(PictureDraw, FittingDataPathsAndTheMissingMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bluePath = dir.filePath(QStringLiteral("blue.png"));
    // PNG keeps colours exactly, and blue differs from the embedded red, so the probe tells which
    // of the two pictures was drawn.
    ASSERT_TRUE(Solid(8, 8, Qt::blue).save(bluePath));
    const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This file exists and opens but cannot be decoded, which is a different failure from a
        // path that is absent.
        f.write("not a picture at all");
    }
    // The probes follow from a 20 x 10 picture in a 100 x 100 pixel box. Stretched, it reaches the
    // corner at (60, 55). In proportion it becomes 100 x 50 and, centred, covers rows 75 to 125,
    // so row 55 stays white and row 100 is red.
    struct Case {
        const char* name;
        bool embed;
        bool proportional;
        QString data;
        bool printer;
        QPoint probe; // pixel
        QColor expected;
    } cases[] = {
        {"stretched fills the box", true, false, QString(), false, {60, 55}, Qt::red},
        {"proportional leaves bands above and below", true, true, QString(), false, {100, 55}, Qt::white},
        {"proportional centres the picture", true, true, QString(), false, {100, 100}, Qt::red},
        {"the data path's picture", true, false, bluePath, false, {100, 100}, Qt::blue},
        {"an unreadable data path is missing", true, false, garbage, false, {100, 100}, QColor(0x80, 0x80, 0x80)},
        {"missing: a cross on screen", false, false, QString(), false, {100, 100}, QColor(0x80, 0x80, 0x80)},
        {"missing: nothing for the printer", false, false, QString(), true, {100, 100}, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = PictureBox();
        if (c.embed) {
            image->Create(Solid(20, 10, Qt::red));
            // The box is set again after Create so that the probes hold whatever size the object
            // takes from the picture.
            image->SetBoundingBox(TwRect{500, -500, 1500, -1500});
        }
        image->SetDrawProportional(c.proportional);
        // The data pointer is never null here. An empty string must still draw the embedded
        // picture, while a path that cannot be read must not fall back to it.
        const QImage out = DrawOne(*image, &c.data, c.printer);
        // One matching pixel among the nine is enough. When none matches, the probe's own colour
        // stays in place and is what the failure message prints.
        QRgb best = out.pixel(c.probe);
        // The cross is one pixel wide: look around the probe.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsColour(out.pixel(c.probe + QPoint(dx, dy)), c.expected))
                    best = out.pixel(c.probe + QPoint(dx, dy));
        EXPECT_TRUE(IsColour(best, c.expected)) << std::hex << best;
    }
}

// A null or empty data string leaves the decision to the embedded picture. A path decides alone,
// so a missing file is unreadable even for an object that has a picture embedded.
TEST(PictureDraw, Readability) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(Solid(4, 4, Qt::green).save(png));
    const QString svg = dir.filePath(QStringLiteral("p.svg"));
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
    }
    const QString missing = dir.filePath(QStringLiteral("none.png"));
    CImage empty;
    CImage embedded;
    embedded.Create(Solid(4, 4, Qt::red));
    const QString emptyText;
    struct Case {
        const char* name;
        const CImage& image;
        const QString* data;
        bool readable;
    } cases[] = {
        {"embedded, own data", embedded, nullptr, true},
        {"embedded, empty data", embedded, &emptyText, true},
        {"nothing embedded", empty, nullptr, false},
        {"a raster file", empty, &png, true},
        {"an SVG file", empty, &svg, true},
        {"a missing file", embedded, &missing, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.image.IsPictureReadable(c.data), c.readable) << c.name;
}

namespace {

// A rich text box of 1500 x 1000 twips (150 x 100 pixels) at (500, -500).
std::unique_ptr<CRichText> RichBox() {
    auto rich = std::make_unique<CRichText>();
    rich->SetPosition(500, -500);
    // The negative height runs downwards from the top edge, so the box covers columns 50 to 199
    // and rows 50 to 149.
    rich->SetSize(1500, -1000);
    return rich;
}

} // namespace

TEST(RichTextDraw, FittingAndVerticalAlignment) {
    // RTF sizes are in half-points: 60 means 30 points, or 60 pixels at 144 dpi, so two lines
    // already overfill the box's 100 rows.
    const QString huge = QStringLiteral("\\fs60 WIDEWORD WIDEWORD WIDEWORD");
    // Without fitting the text is cut at the box; fitted to the box it stays clear of its edges.
    auto plain = RichBox();
    const QRect cut = InkBox(DrawOne(*plain, &huge));
    ASSERT_FALSE(cut.isNull());
    // QRect::bottom() is the last inked row. The box ends at row 149, and 147 leaves a little
    // slack for the shape of the glyphs.
    EXPECT_GE(cut.bottom(), 147); // cut at the box's bottom edge
    auto fitted = RichBox();
    fitted->SetFitTo(CRichText::kFitBox);
    // A low minimum lets the fit shrink as far as it needs; a higher one could stop it while the
    // text is still too big.
    fitted->SetMinFontSize(1);
    const QRect fit = InkBox(DrawOne(*fitted, &huge));
    ASSERT_FALSE(fit.isNull());
    EXPECT_LT(fit.bottom(), 147);
    EXPECT_GE(fit.left(), 50);
    EXPECT_GE(fit.top(), 50);
    // Fitting per line shrinks only the line that is too wide.
    auto lines = RichBox();
    lines->SetFitTo(CRichText::kFitLine);
    lines->SetMinFontSize(1);
    // The second line asks for 100 points, 200 pixels high, far too wide for 150 columns. Ink that
    // ends before the box's last column, 199, shows that it was shrunk and not cut.
    const QString two = QStringLiteral("\\fs20 short\\par\\fs200 MUCH TOO WIDE");
    const QRect perLine = InkBox(DrawOne(*lines, &two));
    EXPECT_LT(perLine.right(), 199);

    const QString small = QStringLiteral("\\fs20 x");
    int tops[3];
    // The values 0, 1 and 2 stand for top, middle and bottom. A line about 20 pixels high leaves
    // some 80 free rows, so the first inked row moves down clearly at each step.
    for (int align = 0; align < 3; ++align) {
        auto rich = RichBox();
        rich->SetVertAlign(align);
        tops[align] = InkBox(DrawOne(*rich, &small)).top();
    }
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_LE(tops[2], 150);
}

// The fit mode keeps its default, so only the text and the minimum size vary. In the last case
// each line asks for 96 pixels, nearly three times the box in all, and fits once shrunk to about a
// third, which is still above the minimum.
TEST(RichTextDraw, Printability) {
    struct Case {
        const char* name;
        QString body;
        quint32 minSize;
        bool printable;
    } cases[] = {
        {"fits", QStringLiteral("\\fs20 fine"), 4, true},
        {"damaged", QStringLiteral("{\\b never closed"), 4, false},
        {"too long at the minimum size", QStringLiteral("line\\par line\\par line\\par line\\par line"), 20, false},
        {"long but fits when shrunk", QStringLiteral("\\fs96 line\\par line\\par line"), 6, true},
    };
    for (const Case& c : cases) {
        auto rich = RichBox();
        rich->SetMinFontSize(c.minSize);
        EXPECT_EQ(rich->IsPrintable(&c.body), c.printable) << c.name;
    }
}

TEST(TextDraw, ShadowOutlineReplicationAndRotation) {
    auto make = [] {
        auto t = std::make_unique<CText>();
        t->SetPosition(300, -1800);
        t->SetWordWrapDisabled(true);
        LogFont f = t->GetFont();
        // A negative LogFont height gives the character height without leading: 400 twips are 40
        // pixels. The bold strokes leave enough solid pixels for the narrow colour test.
        f.height = -400;
        f.weight = 700;
        t->SetFont(f);
        return t;
    };
    const QString text = QStringLiteral("Shadow");
    auto shadowed = make();
    shadowed->SetShadow(4); // south-east
    // The colour value holds red in its lowest byte, so 0x0000FF is red, not blue.
    shadowed->SetShadowColor(0x0000FF);
    const QImage s = DrawOne(*shadowed, &text);
    EXPECT_GT(CountColour(s, Qt::red), 20);
    // Pure red has a grey level of 87, so a threshold of 60 leaves the shadow out and boxes the
    // black glyphs alone.
    const QRect ink = InkBox(s, 60); // the black glyphs
    // The box grows by four pixels to the right and down, the side on which a south-east shadow
    // shows.
    EXPECT_GT(CountColour(s.copy(ink.adjusted(0, 0, 4, 4)), Qt::red), 20);

    auto outlined = make();
    outlined->SetUseOutline(true);
    outlined->SetColor(0x0000FF);
    outlined->SetFillColor(CLabelObj::COLOR_TRANSPARENT);
    const QImage o = DrawOne(*outlined, &text);
    EXPECT_GT(CountColour(o, Qt::red), 20);
    // The red outline is lighter than grey level 20, so a box found here would mean black glyph
    // interiors.
    EXPECT_EQ(InkBox(o, 20), QRect()); // no black fill

    auto turned = make();
    turned->SetRotation(90);
    // Only the proportions are compared, so the check does not depend on which way the text turns
    // or where it lands.
    const QRect before = InkBox(DrawOne(*make(), &text));
    const QRect after = InkBox(DrawOne(*turned, &text));
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(before.width(), before.height());
    EXPECT_GT(after.height(), after.width());
}
