// The paint cycle against reference images: a small document drawn by the view at 100%, 200% and fit-page
// on the offscreen platform. QUORVI_UPDATE_VIEW_REFERENCES=1 rewrites the images on purpose.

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

// Pixels allowed to differ (anti-aliased edges and glyphs may shift by a shade between font builds).
constexpr int kChannelTolerance = 40;
constexpr double kAllowedShare = 0.01;

QImage Render(LabelWindow& window) {
    CQuorviID32View& view = window.View();
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void CheckAgainstReference(const QImage& image, const QString& name) {
    const QString path = viewtest::ReferencePath(name);
    if (viewtest::UpdatingReferences()) {
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        return;
    }
    QImage reference;
    ASSERT_TRUE(reference.load(path)) << "missing reference " << path.toStdString();
    ASSERT_EQ(reference.size(), image.size()) << name.toStdString();
    const int different = viewtest::CountDifferentPixels(image, reference, kChannelTolerance);
    EXPECT_LE(different, int(image.width() * image.height() * kAllowedShare))
        << name.toStdString() << ": " << different << " pixels differ";
}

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

TEST_F(ViewRender, SmallDocumentMatchesReferenceImages) {
    struct Case {
        const char* name;
        int zoomMode;
        float zoom;
    };
    const Case cases[] = {{"render_100.png", 0, 1.0f}, {"render_200.png", 0, 2.0f}, {"render_fitpage.png", 2, 0}};
    for (const Case& c : cases) {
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
        CheckAgainstReference(Render(window), QString::fromLatin1(c.name));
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
