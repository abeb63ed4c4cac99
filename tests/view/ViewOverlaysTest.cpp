// What the view draws over the label and the markup hook: selection handles, the markup pen layer with its
// undo steps, and print-only documents whose markup layer never sees an event.

#include "ViewReferences.h"
#include "tests/support/LabelWindow.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "inkmark/Inkmark.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CRectangle.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoOp.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using testsupport::LabelWindow;

namespace {

// Fills in the buttons as Qt does for a real drag: a move names no changed button but reports the
// left one as held, and a release names the left button with none held any more.
void SendLeftButton(QWidget& widget, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Eight even moves make the drag look continuous. From (60, 200) to (300, 200) each step is 30
// pixels, and the last move already lands on the release point.
void Stroke(QWidget& widget, QPoint from, QPoint to) {
    SendLeftButton(widget, QEvent::MouseButtonPress, from);
    for (int i = 1; i <= 8; ++i)
        SendLeftButton(widget, QEvent::MouseMove, from + (to - from) * i / 8);
    SendLeftButton(widget, QEvent::MouseButtonRelease, to);
}

// Paints the whole client area into the view's double buffer. The copy keeps the picture apart
// from that buffer, so a later render cannot change an image that a test still holds.
QImage Render(CQuorviID32View& view) {
    view.PaintBuffer(view.rect());
    return view.doubleBuffer.GetMemDC()->copy();
}

class ViewOverlays : public ::testing::Test {
protected:
    // The markup tool is shared by all views, so a pen left chosen would carry over into the next
    // test.
    void TearDown() override { Inkmark::SetCurTool(Inkmark::kNoTool); }
};

TEST_F(ViewOverlays, SelectionHandlesAreDrawnOverTheLabel) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    view.CenterLabel();
    const QImage plain = Render(view);
    CLabelObj* first = window.Doc().GetLabel().GetAllLabelObjs().front();
    view.ShowObjectPage(first);
    ASSERT_EQ(view.selection.GetCount(), 1);
    const QImage selected = Render(view);
    EXPECT_GT(viewtest::CountDifferentPixels(plain, selected, 40), 20);
    view.ShowObjectPage(nullptr);
    EXPECT_EQ(view.selection.GetCount(), 0);
    // Tolerance 0 and a count of 0 demand that clearing the selection restores the picture
    // exactly.
    EXPECT_EQ(viewtest::CountDifferentPixels(plain, Render(view), 0), 0);
}

// The selection frame is drawn over the object, never through it: at every zoom each dark pixel of a
// selected rectangle's outline stays dark, apart from where a handle covers it.
TEST_F(ViewOverlays, ASelectedRectangleKeepsEveryEdgeAtEveryZoom) {
    // Label y runs downwards as negative values. The hollow fill leaves only the outline dark, and
    // its 20 twip pen is thin: at 96 dpi and zoom 0.41 it is about 0.55 pixel wide, where a frame
    // drawn through it would easily wipe it out.
    const auto fill = [](CQuorviID32Doc& doc) {
        testsupport::SetOneCellLayout(doc.GetLabel(), QSize(2880, 1440));
        auto box = std::make_unique<CRectangle>();
        box->SetPosition(360, -240);
        box->SetEndPoint(QPoint(2160, -1080));
        box->fillPattern = CShape::kHollow;
        box->SetPenWidth(20);
        doc.GetLabel().AddObject(std::move(box));
    };
    for (const float zoom : {0.41f, 0.5f, 0.63f, 0.75f, 1.0f, 1.37f, 2.0f, 4.0f}) {
        SCOPED_TRACE(zoom);
        LabelWindow window(QSize(640, 480), fill);
        CQuorviID32View& view = window.View();
        view.zoom = zoom;
        view.UpdateScrollSizes();
        view.CenterLabel();
        const QImage plain = Render(view);
        CLabelObj* box = window.Doc().GetLabel().GetAllLabelObjs().front();
        view.ShowObjectPage(box);
        const QImage selected = Render(view);
        EXPECT_GT(viewtest::CountDifferentPixels(plain, selected, 40), 8);

        // Normalize puts the edges in order, since QRect below needs a width and height that are
        // not negative. The frame is then shifted by the scroll position into client pixels and
        // grown by 3 to take in the pen.
        fw::Rect frame = TSelectList::GetDeviceFrame(*box, window.Doc().GetLabel().GetLayout(), zoom, true);
        frame.Normalize();
        const QRect outline = QRect(frame.left, frame.top, frame.Width(), frame.Height())
                                  .translated(-view.GetScrollPosition())
                                  .adjusted(-3, -3, 3, 3);
        const int reach = TwipsToPixelsX(TSelectList::kHandleSize) / 2 + 2;
        // Tests a square around each of the nine points made by the frame's left, centre and right
        // with its top, centre and bottom. The 3 undoes the growth of the outline, and reach is
        // half a handle plus 2 pixels to spare.
        const auto underHandle = [&](QPoint p) {
            for (const int x : {outline.left() + 3, outline.center().x(), outline.right() - 3})
                for (const int y : {outline.top() + 3, outline.center().y(), outline.bottom() - 3})
                    if (std::abs(p.x() - x) <= reach && std::abs(p.y() - y) <= reach) return true;
            return false;
        };
        int edgePixels = 0;
        int lost = 0;
        for (int y = outline.top(); y <= outline.bottom(); ++y) {
            for (int x = outline.left(); x <= outline.right(); ++x) {
                // Grey up to 96 counts as dark. Pixels that were light before the selection, or
                // that a handle may cover, say nothing about a lost edge.
                if (qGray(plain.pixel(x, y)) > 96 || underHandle({x, y})) continue;
                ++edgePixels;
                if (qGray(selected.pixel(x, y)) > 96) ++lost;
            }
        }
        // Without this, a frame in the wrong place would find no dark pixels and pass with nothing
        // lost.
        EXPECT_GT(edgePixels, 0);
        EXPECT_EQ(lost, 0);
    }
}

TEST_F(ViewOverlays, PenStrokesAreDrawnRecordedAndFollowTheScroll) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    CQuorviID32Doc& doc = window.Doc();
    view.CenterLabel();
    // Cleared so that the modified flag checked later can only come from the stroke.
    doc.SetModifiedFlag(false);
    const QImage before = Render(view);
    Inkmark::SetCurTool(Inkmark::kPenTool);
    Inkmark::SetPenColor(QColor(255, 0, 255));
    Inkmark::SetPenWidth(3);
    Stroke(view, {60, 200}, {300, 200});
    ASSERT_TRUE(Inkmark::HasMarkup(&view));
    ASSERT_NE(view.undoStack.GetTop(), nullptr);
    EXPECT_EQ(view.undoStack.GetTop()->GetDescription(), QStringLiteral("Add Markup"));
    EXPECT_TRUE(doc.IsModified());
    const QImage drawn = Render(view);
    // (180, 200) is the middle of the stroke, away from its ends, and must show the magenta pen.
    const QRgb ink = drawn.pixel(180, 200);
    EXPECT_TRUE(qRed(ink) > 200 && qGreen(ink) < 80 && qBlue(ink) > 200);
    EXPECT_NE(before.pixel(180, 200), ink);

    // The stroke stays on the label when the view scrolls.
    const QPoint scroll = view.GetScrollPosition();
    view.ScrollToPosition(scroll + QPoint(30, 20));
    // The distance is measured instead of taken as (30, 20), so the check holds for whatever the
    // view really scrolled. Content moves against the scroll: a full (30, 20) brings the ink to
    // (150, 180).
    const QPoint moved = view.GetScrollPosition() - scroll;
    ASSERT_NE(moved, QPoint());
    const QRgb after = Render(view).pixel(QPoint(180, 200) - moved);
    EXPECT_TRUE(qRed(after) > 200 && qGreen(after) < 80 && qBlue(after) > 200);

    // Hidden markup is not drawn.
    view.OnViewShowMarkup();
    const QRgb hidden = Render(view).pixel(QPoint(180, 200) - moved);
    EXPECT_FALSE(qRed(hidden) > 200 && qGreen(hidden) < 80 && qBlue(hidden) > 200);
}

TEST_F(ViewOverlays, PrintOnlyDocumentsKeepTheMarkupLayerOut) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    window.Doc().SetRestrictedAccess(true);
    // The pen is chosen just as in the drawing test, so the restricted access alone keeps the
    // stroke from leaving markup or an undo step.
    Inkmark::SetCurTool(Inkmark::kPenTool);
    Stroke(view, {60, 150}, {200, 150});
    EXPECT_FALSE(Inkmark::HasMarkup(&view));
    EXPECT_EQ(view.undoStack.GetCount(), 0);
}

} // namespace
