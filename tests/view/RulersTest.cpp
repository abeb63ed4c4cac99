// The rulers beside the label view: their scale in each unit as drawn, the cursor marks that follow the
// mouse, and the guides a click on a ruler creates through the document.

#include "tests/support/LabelWindow.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/guides/TGuide.h"
#include "view/rulers/CRulerScale.h"
#include "view/rulers/CRulerView.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <set>

using testsupport::LabelWindow;

namespace {

bool IsBlack(QRgb c) {
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Columns of the horizontal ruler where a major tick runs down from its top band.
std::set<int> MajorTickColumns(const QImage& ruler) {
    std::set<int> columns;
    for (int x = 0; x < ruler.width(); ++x) {
        bool full = true;
        for (int y = 10; y < 16 && full; ++y)
            full = IsBlack(ruler.pixel(x, y));
        // Minor ticks also reach the bottom; only a major tick is black at the top band below the numbers.
        if (full && IsBlack(ruler.pixel(x, 4)) && IsBlack(ruler.pixel(x, 8))) columns.insert(x);
    }
    return columns;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(Rulers, ScaleInEachUnitMatchesTheDrawnTicks) {
    LabelWindow window(QSize(640, 300));
    CQuorviID32View& view = window.View();
    CRulerView& ruler = *window.Frame().GetHorzRuler();
    for (const float zoom : {1.0f, 2.0f}) {
        view.zoom = zoom;
        view.UpdateScrollSizes();
        view.ScrollToPosition({37, 0});
        for (UnitKind units = kUnitInches; units <= kUnitPicas; ++units) {
            window.Doc().SetUnits(int(units));
            const QImage image = ruler.grab().toImage();
            ASSERT_EQ(image.height(), CRulerView::kThickness);
            const int s = CRulerScale::MajorSpacing(units, zoom, dpiX);
            const auto first = CRulerScale::GetFirstTick(ruler.GetOrigin(), ruler.GetScrollOffset(), zoom, s, 1.0);
            std::set<int> expected;
            for (int x = first.position; x < image.width(); x += s)
                if (x >= 0) expected.insert(x);
            EXPECT_EQ(MajorTickColumns(image), expected) << "units " << units << " zoom " << zoom;
            // Whole numbers of a whole step are red.
            bool red = false;
            for (int x = 0; x < image.width() && !red; ++x)
                for (int y = 0; y < 12 && !red; ++y) {
                    const QRgb c = image.pixel(x, y);
                    red = qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
                }
            EXPECT_TRUE(red) << "units " << units;
        }
    }
    // The rulers know the label origin and scroll position of their view.
    fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
    TwipsToPixels(origin);
    EXPECT_EQ(ruler.GetOrigin(), origin.x);
    EXPECT_EQ(window.Frame().GetVertRuler()->GetOrigin(), origin.y);
    EXPECT_EQ(ruler.GetScrollOffset(), view.GetScrollPosition().x());
}

TEST(Rulers, MarksFollowTheCursorAndLeaveWithIt) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    CRulerView& horizontal = *window.Frame().GetHorzRuler();
    CRulerView& vertical = *window.Frame().GetVertRuler();
    EXPECT_EQ(horizontal.GetMarkPos(), CRulerView::kNoMark);
    for (const QPoint at : {QPoint(123, 77), QPoint(10, 200), QPoint(300, 5)}) {
        SendMouse(view, QEvent::MouseMove, at);
        EXPECT_EQ(horizontal.GetMarkPos(), at.x());
        EXPECT_EQ(vertical.GetMarkPos(), at.y());
        const QImage h = horizontal.grab().toImage();
        const QRgb mark = h.pixel(at.x(), 14);
        EXPECT_TRUE(qRed(mark) > 200 && qGreen(mark) > 200 && qBlue(mark) < 80) << at.x();
        const QImage v = vertical.grab().toImage();
        const QRgb vmark = v.pixel(14, at.y());
        EXPECT_TRUE(qRed(vmark) > 200 && qGreen(vmark) > 200 && qBlue(vmark) < 80) << at.y();
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(horizontal.GetMarkPos(), CRulerView::kNoMark);
    EXPECT_EQ(vertical.GetMarkPos(), CRulerView::kNoMark);
    EXPECT_EQ(view.hoverState, 0);
}

TEST(Rulers, AClickMakesAGuideThroughTheDocument) {
    struct Case {
        bool fromHorizontal; // the preference
        bool clickVertical;  // which ruler is clicked
        bool guideVertical;  // the kind of guide made
        QPoint at;
    };
    const Case cases[] = {
        {false, false, false, {150, 8}}, // off: the other ruler adds, from the click's y
        {false, true, true, {8, 120}},
        {true, false, true, {150, 8}}, // on: each ruler adds its own kind
        {true, true, false, {8, 120}},
    };
    for (const Case& c : cases) {
        TPreferences preferences;
        preferences.guidesFromHorizontalRuler = c.fromHorizontal ? 1 : 0;
        AppServices services;
        services.preferences = [&preferences] { return &preferences; };
        InstallAppServices(&services);
        {
            LabelWindow window;
            CQuorviID32View& view = window.View();
            view.zoom = 2.0f;
            view.UpdateScrollSizes();
            view.ScrollToPosition({400, 300});
            CRulerView& ruler = c.clickVertical ? *window.Frame().GetVertRuler() : *window.Frame().GetHorzRuler();
            SendMouse(ruler, QEvent::MouseButtonPress, c.at, Qt::LeftButton);
            // The press goes on as a drag of the new guide from the point the pointer was put at in the view: let go
            // there without moving.
            const int along = c.guideVertical ? c.at.x() : c.at.y();
            SendMouse(view, QEvent::MouseButtonRelease, c.guideVertical ? QPoint(along, 1) : QPoint(1, along),
                      Qt::LeftButton);
            const QList<TGuide*>& guides = window.Doc().GetGuides();
            ASSERT_EQ(guides.size(), 1);
            EXPECT_EQ(guides.front()->vertical, c.guideVertical);
            // The guide lies where the click's coordinate along the adding ruler points in the label.
            fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
            TwipsToPixels(origin);
            if (c.guideVertical) {
                const int x = RoundToInt((view.GetScrollPosition().x() + c.at.x()) / 2.0) - origin.x;
                EXPECT_NEAR(guides.front()->position, PixelsToTwipsX(x), 1);
            } else {
                const int y = RoundToInt((view.GetScrollPosition().y() + c.at.y()) / 2.0) - origin.y;
                EXPECT_NEAR(guides.front()->position, PixelsToTwipsY(y), 1);
            }
        }
        InstallAppServices(nullptr);
    }
}

} // namespace
