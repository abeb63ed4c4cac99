// The paint cycle against reference images: a small document drawn by the view at 100%, 200% and fit-page
// on the offscreen platform, with probes at pixels worked out from the geometry for every element drawn.
// QUORVI_UPDATE_VIEW_REFERENCES=1 rewrites the images on purpose.

#include "ViewReferences.h"
#include "tests/support/LabelWindow.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/guides/TGuide.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::LabelWindow;

namespace {

// Outside the texts the drawing is exact but for a shade on an anti-aliased edge, and a few such edge pixels
// may round the other way on another build of the raster engine: far fewer than any element drawn there (a
// guide, the grid, an object or a page edge covers over a hundred pixels).
constexpr int kChannelTolerance = 24;
constexpr int kStrayPixels = 16;
// Glyph shapes and their anti-aliasing follow the font build, so inside the texts' boxes the images are
// compared by their ink: pixels darker in every channel than the page shadow (0x4B) that a text may lie on.
constexpr int kInkLevel = 48;
constexpr QRgb kInk = 0xFF000000;

QImage Render(LabelWindow& window) {
    CQuorviID32View& view = window.View();
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of `area` within `tolerance` of `colour` in every channel.
int CountNear(const QImage& image, const QRect& area, QRgb colour, int tolerance) {
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - qRed(colour)) <= tolerance &&
                     std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
                     std::abs(qBlue(p) - qBlue(colour)) <= tolerance;
        }
    }
    return count;
}

int CountInk(const QImage& image, const QRect& area) {
    return CountNear(image, area, kInk, kInkLevel);
}

void CheckAgainstReference(const QImage& image, const QString& name, const std::vector<QRect>& texts) {
    const QString path = viewtest::ReferencePath(name);
    if (viewtest::UpdatingReferences()) {
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        return;
    }
    QImage reference;
    ASSERT_TRUE(reference.load(path)) << "missing reference " << path.toStdString();
    ASSERT_EQ(reference.size(), image.size()) << name.toStdString();
    QRegion textBoxes;
    for (const QRect& text : texts)
        textBoxes += text;
    const int different = viewtest::CountDifferentPixels(image, reference, kChannelTolerance, textBoxes);
    EXPECT_LE(different, kStrayPixels) << name.toStdString() << ": " << different << " pixels differ";
    for (const QRect& text : texts) {
        const int expected = CountInk(reference, text);
        EXPECT_GT(expected, 0) << name.toStdString();
        EXPECT_NEAR(CountInk(image, text), expected, expected / 4)
            << name.toStdString() << ": ink of the text at " << text.x() << "," << text.y();
    }
}

// Something the render must show: `colour` on at least `atLeast` pixels of `area` (one pixel; or two rows
// where a one-pixel pen may round either way; or a few pixels, for a grid dot or a row of bars).
struct Probe {
    const char* what;
    QRect area;
    QRgb colour;
    int atLeast = 1;
};

// A text's box and the ink it holds at least (about half of what the reference shows).
struct TextBox {
    QRect area;
    int ink;
};

class ViewRender : public ::testing::Test {
protected:
    void SetUp() override {
        SetMappingDC(96, 96);
        preferences_.centerLabel = 1;
        services_.preferences = [this] { return &preferences_; };
        InstallAppServices(&services_);
    }
    void TearDown() override { InstallAppServices(nullptr); }

    TPreferences preferences_;
    AppServices services_;
};

// The small label in a 388 x 268 client area: page 2880 x 1440 twips (2 x 1 inch, 192 x 96 pixels at 96 dpi
// and 100 %), a point (x, -y) of the label at page + (x, y) * zoom / 15 pixels. The grid's dots lie every
// 360 twips from the page's corner, the guides at 1.5 inch across and 0.25 inch down.
TEST_F(ViewRender, SmallDocumentMatchesReferenceImagesAndShowsEveryElement) {
    constexpr QRgb kDesk = 0xFFAAAAAA, kPage = 0xFFFFFFFF, kShadow = 0xFF4B4B4B, kOutline = 0xFFC0C0C0;
    constexpr QRgb kGrid = 0xFF008080, kGuide = 0xFF0000FF, kRed = 0xFFFF0000, kGreen = 0xFF00C000;
    struct Case {
        const char* name;
        int zoomMode;
        float zoom;
        QPoint page;         // the page's top-left corner
        TextBox labelText;   // "Label": 1500..2300 x -90..-480 twips
        TextBox barcodeText; // "QV123" under the bars: 450..1150 x -1530..-1800 twips
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Centred: ((388 - 192) / 2, (268 - 96) / 2).
        {"render_100.png",
         0,
         1.0f,
         {98, 86},
         {{198, 92, 53, 26}, 25},
         {{128, 188, 47, 18}, 40},
         {{"desk", {20, 20, 1, 1}, kDesk},
          {"desk above the page", {103, 81, 1, 1}, kDesk},
          {"page inside its corner", {103, 91, 1, 1}, kPage},
          {"page at (2400, -1200)", {258, 166, 1, 1}, kPage},
          {"shadow below the page", {250, 188, 1, 1}, kShadow},
          {"desk beyond the shadow", {310, 202, 1, 1}, kDesk},
          {"label outline on the page's top edge", {110, 85, 1, 2}, kOutline},
          {"grid cross at (2520, -1080)", {265, 157, 3, 3}, kGrid, 5},
          {"vertical guide", {242, 20, 1, 1}, kGuide},
          {"horizontal guide", {370, 110, 1, 1}, kGuide},
          {"red rectangle at (300, -450)", {118, 116, 1, 1}, kRed},
          {"green ellipse at (1250, -450)", {181, 116, 1, 1}, kGreen},
          {"line at (1400, -720)", {191, 133, 1, 3}, kInk},
          {"bars along y -1150", {108, 162, 86, 1}, kInk, 20},
          {"spaces along y -1150", {108, 162, 86, 1}, kPage, 20}}},
        // Centred: ((388 - 384) / 2, (268 - 192) / 2).
        {"render_200.png",
         0,
         2.0f,
         {2, 38},
         {{202, 50, 107, 52}, 180},
         {{62, 242, 93, 36}, 130},
         {{"desk", {20, 20, 1, 1}, kDesk},
          {"desk above the page", {7, 33, 1, 1}, kDesk},
          {"page inside its corner", {7, 43, 1, 1}, kPage},
          {"page at (2400, -1200)", {322, 198, 1, 1}, kPage},
          {"shadow below the page", {300, 242, 1, 1}, kShadow},
          {"desk beyond the shadow", {300, 262, 1, 1}, kDesk},
          {"label outline on the page's top edge", {26, 37, 1, 2}, kOutline},
          {"grid dot at (2520, -1080)", {337, 181, 3, 3}, kGrid, 5},
          {"vertical guide", {290, 20, 1, 1}, kGuide},
          {"horizontal guide", {370, 86, 1, 1}, kGuide},
          {"red rectangle at (300, -450)", {42, 98, 1, 1}, kRed},
          {"green ellipse at (1250, -450)", {168, 98, 1, 1}, kGreen},
          {"line at (1400, -720)", {188, 133, 1, 3}, kInk},
          {"bars along y -1150", {22, 191, 172, 1}, kInk, 40},
          {"spaces along y -1150", {22, 191, 172, 1}, kPage, 40}}},
        // The page's width fills the client: zoom 388 / 192 = 97/48, a twip 97/720 pixel; page 388 x 194
        // pixels at (0, (268 - 194) / 2).
        {"render_fitpage.png",
         2,
         97.0f / 48,
         {0, 37},
         {{202, 49, 108, 53}, 200},
         {{60, 243, 95, 37}, 150},
         {{"desk", {20, 20, 1, 1}, kDesk},
          {"desk above the page", {5, 32, 1, 1}, kDesk},
          {"page inside its corner", {5, 42, 1, 1}, kPage},
          {"page at (2400, -1200)", {323, 198, 1, 1}, kPage},
          {"shadow below the page", {300, 243, 1, 1}, kShadow},
          {"desk beyond the shadow", {300, 262, 1, 1}, kDesk},
          {"label outline on the page's top edge", {24, 36, 1, 2}, kOutline},
          {"grid dot at (2520, -1080)", {338, 181, 3, 3}, kGrid, 5},
          {"vertical guide", {291, 20, 1, 1}, kGuide},
          {"horizontal guide at 85.5", {370, 85, 1, 2}, kGuide},
          {"red rectangle at (300, -450)", {40, 97, 1, 1}, kRed},
          {"green ellipse at (1250, -450)", {168, 97, 1, 1}, kGreen},
          {"line at (1400, -720)", {188, 133, 1, 3}, kInk},
          {"bars along y -1150", {20, 192, 175, 1}, kInk, 40},
          {"spaces along y -1150", {20, 192, 175, 1}, kPage, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelWindow window(QSize(420, 300));
        CQuorviID32Doc& doc = window.Doc();
        doc.GetGrid().display = true;
        doc.AddVerticalGuide(1.5f);
        doc.AddHorizontalGuide(0.25f);
        CQuorviID32View& view = window.View();
        if (c.zoomMode == 2) {
            view.OnViewZoomPage();
        } else {
            view.zoom = c.zoom;
            view.UpdateScrollSizes();
            view.CenterLabel();
        }
        fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
        TwipsToPixels(origin);
        ASSERT_FLOAT_EQ(view.zoom, c.zoom);
        ASSERT_EQ(view.LabelToClient({origin.x, origin.y}), c.page);
        const QImage image = Render(window);
        ASSERT_EQ(image.size(), QSize(388, 268));
        for (const Probe& probe : c.probes)
            EXPECT_GE(CountNear(image, probe.area, probe.colour, 0), probe.atLeast) << probe.what;
        EXPECT_GE(CountInk(image, c.labelText.area), c.labelText.ink) << "the text Label";
        EXPECT_GE(CountInk(image, c.barcodeText.area), c.barcodeText.ink) << "the bar code's text";
        CheckAgainstReference(image, QString::fromLatin1(c.name), {c.labelText.area, c.barcodeText.area});
    }
}

TEST_F(ViewRender, DeskShadowAndPageLieWhereTheCoordinatesSay) {
    LabelWindow window(QSize(420, 300));
    CQuorviID32View& view = window.View();
    view.CenterLabel();
    const QImage image = Render(window);
    fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
    TwipsToPixels(origin);
    const QPoint page = view.LabelToClient({origin.x, origin.y});
    // Desk above the page, white page face inside it, dark shadow right of and below it.
    EXPECT_EQ(image.pixel(page + QPoint(10, -10)), 0xFFAAAAAAu);
    EXPECT_EQ(image.pixel(page + QPoint(150, 90)), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(page + QPoint(192 + 6, 96 + 6)), 0xFF4B4B4Bu);
    EXPECT_EQ(image.pixel(page + QPoint(192 + 20, 96 + 20)), 0xFFAAAAAAu);
}

TEST_F(ViewRender, SingleLabelDesignShowsOneLabelAndKeepsTheLayout) {
    preferences_.fullPageDesign = 0;
    LabelWindow window(QSize(420, 300));
    CQuorviID32Doc& doc = window.Doc();
    CLabelLayout layout = doc.GetLabel().GetLayout();
    layout.SetPageSize({5760, 2880});
    layout.SetLabelSize(2880, 1440);
    layout.SetMargins(144, 144);
    layout.SetNumAcrossDown(2, 2);
    doc.GetLabel().SetLayout(&layout);
    CQuorviID32View& view = window.View();
    view.UpdateScrollSizes();
    view.CenterLabel();
    const QImage image = Render(window);
    EXPECT_EQ(doc.GetLabel().GetLayout().GetPageSize(), QSize(5760, 2880));
    EXPECT_EQ(doc.GetLabel().GetLayout().GetNumAcrossDown(), QSize(2, 2));
    fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
    TwipsToPixels(origin);
    const QPoint page = view.LabelToClient({origin.x, origin.y});
    // One label plus its margins: (2880 + 144) x (1440 + 144) twips = 201.6 x 105.6 pixels.
    EXPECT_EQ(image.pixel(page + QPoint(195, 100)), 0xFFFFFFFFu);
    EXPECT_NE(image.pixel(page + QPoint(215, 40)), 0xFFFFFFFFu);
}

TEST_F(ViewRender, FilteredObjectsAreHiddenOnlyWhileDrawing) {
    LabelWindow window(QSize(420, 300));
    CQuorviID32View& view = window.View();
    view.CenterLabel();
    const QImage all = Render(window);
    preferences_.showFilteredOnly = 1;
    preferences_.selectionFilter = ~4; // rectangles are filtered out
    const QImage filtered = Render(window);
    fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
    TwipsToPixels(origin);
    const QPoint page = view.LabelToClient({origin.x, origin.y});
    const QPoint insideBox = page + QPoint(30, 20); // the red rectangle of the small label
    EXPECT_EQ(qRed(all.pixel(insideBox)), 255);
    EXPECT_LT(qGreen(all.pixel(insideBox)), 30);
    EXPECT_EQ(filtered.pixel(insideBox), 0xFFFFFFFFu);
    for (CLabelObj* object : window.Doc().GetLabel().GetAllLabelObjs())
        EXPECT_TRUE(object->IsVisible());
}

} // namespace
