// The label view in its window: coordinates at several zooms, scroll positions and label rotations, the
// zoom commands and their edge cases, wheel scrolling and the child frame's answers.

#include "tests/support/LabelWindow.h"

#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/dialog_driver.h"
#include "framework/testing/modal_script.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/rulers/CRulerView.h"
#include "view/zoom/CZoomDlg.h"
#include "view/zoom/ViewZoom.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cmath>

using testsupport::LabelWindow;

namespace {

// The colour of the drawing at a client point.
QRgb PixelAt(CQuorviID32View& view, QPoint client) {
    // Paints the whole view into its double buffer and reads the pixel there, so the result does
    // not depend on what is on the screen. The point must lie inside the view.
    view.PaintBuffer(view.rect());
    return view.doubleBuffer.GetMemDC()->pixel(client);
}

// Leaves a little room below 255 in each channel, so a slightly tinted or smoothed white still
// counts.
bool IsWhite(QRgb c) {
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

TEST(LabelView, ClientLabelClientRoundTripsInEveryRotation) {
    struct Case {
        int turns; // counter-clockwise quarter turns
        float zoom;
        QPoint scroll;
    };
    const Case cases[] = {
        {0, 1.0f, {0, 0}},     {0, 2.0f, {300, 200}},  {0, 0.5f, {40, 10}},
        {1, 1.0f, {100, 100}}, {1, 3.3f, {1500, 900}}, {2, 1.0f, {0, 50}},
        {2, 0.16f, {0, 0}},    {3, 1.4f, {800, 700}},  {3, 14.8f, {20000, 30000}},
    };
    for (const Case& c : cases) {
        LabelWindow window;
        CQuorviID32View& view = window.View();
        // The turns go through the view's own command, so the view's page origin is the one a user
        // would get.
        for (int i = 0; i < c.turns; ++i)
            view.OnViewRotateLabelCounterClockwise();
        view.zoom = c.zoom;
        // The scroll range depends on the zoom, so it is recomputed before scrolling; otherwise
        // the position would be limited by the range of the old zoom.
        view.UpdateScrollSizes();
        view.ScrollToPosition(c.scroll);
        // Read back because the view may have stopped short of the requested position at the end
        // of its range.
        const QPoint scroll = view.GetScrollPosition();
        for (int x = 0; x < view.width(); x += 41) {
            for (int y = 0; y < view.height(); y += 37) {
                QPoint p(x, y);
                // Converts the point in place, which is why the loop keeps x and y for the
                // comparisons.
                view.ClientToLabel(p);
                EXPECT_EQ(p, ViewZoom::ClientToLabel({x, y}, scroll, c.zoom));
                const QPoint back = view.LabelToClient(p);
                // A label pixel covers zoom client pixels, so rounding to a whole label pixel can
                // move the point by half of that, and rounding back by another half pixel. At zoom
                // 3.3 this allows 2.15, so at most 2 whole pixels.
                EXPECT_LE(std::abs(back.x() - x), c.zoom / 2 + 0.5) << c.turns << " " << c.zoom;
                EXPECT_LE(std::abs(back.y() - y), c.zoom / 2 + 0.5) << c.turns << " " << c.zoom;
            }
        }
        // The drawing agrees with the mapping: the page's top-left corner is where the origin maps to.
        fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
        // The origin is kept in twips, while the view's mapping works in unzoomed pixels.
        TwipsToPixels(origin);
        // Scrolls to the zoomed origin less 50 in both directions, which puts the page corner 50
        // pixels right of and below the view's top left.
        view.ScrollToPosition(
            QPoint(RoundToInt(origin.x * double(c.zoom)) - 50, RoundToInt(origin.y * double(c.zoom)) - 50));
        const QPoint corner = view.LabelToClient(QPoint(origin.x, origin.y));
        // 50 pixels in, unless the scroll range ends first.
        const QPoint s = view.GetScrollPosition();
        // The comparisons are strict because a position at either end of the range may have been
        // cut off there, and the corner is then not at 50.
        const bool inside = s.x() > 0 && s.y() > 0 && s.x() < view.GetTotalSize().width() - view.width() &&
                            s.y() < view.GetTotalSize().height() - view.height();
        if (inside) {
            EXPECT_EQ(corner, QPoint(50, 50)) << c.turns << " " << c.zoom;
        }
        // Keeps the two sample points, 2 pixels inside the corner and 3 outside it, within the
        // view.
        ASSERT_TRUE(QRect(3, 3, view.width() - 6, view.height() - 6).contains(corner)) << c.turns << " " << c.zoom;
        // White just inside the corner and not white just outside it pins the drawn page edge to
        // the mapped one within a few pixels.
        EXPECT_TRUE(IsWhite(PixelAt(view, corner + QPoint(2, 2)))) << c.turns << " " << c.zoom;
        EXPECT_FALSE(IsWhite(PixelAt(view, corner - QPoint(3, 3)))) << c.turns << " " << c.zoom;
    }
}

TEST(LabelView, RotationTurnsThePageAndComesBack) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    CQuorviID32Doc& doc = window.Doc();
    view.OnViewRotateLabelCounterClockwise();
    // The sample page is 2880 by 1440 twips, 2 by 1 inches; a quarter turn swaps the sides.
    EXPECT_EQ(doc.GetLabel().GetPageSize(), QSize(1440, 2880));
    int degrees = 0;
    window.Frame().GetRotation(degrees);
    EXPECT_EQ(degrees, -90);
    view.OnViewRotateLabelClockwise(); // three counter-clockwise steps: a whole turn with the first
    EXPECT_EQ(doc.GetLabel().GetPageSize(), QSize(2880, 1440));
    window.Frame().GetRotation(degrees);
    // The frame reports the document's rotation cut to whole degrees. The checks below accept any
    // quarter turn short of a full one, in either direction.
    EXPECT_EQ(degrees, int(std::trunc(doc.GetRotation())));
    EXPECT_GT(degrees, -360);
    EXPECT_LT(degrees, 360);
    EXPECT_EQ(degrees % 90, 0);
    view.OnViewRotateLabelClockwise();
    EXPECT_EQ(doc.GetLabel().GetPageSize(), QSize(1440, 2880));
    // Qt does not repaint a widget whose updates are disabled, so a turn that switched them off
    // and not on again would leave the view frozen.
    EXPECT_TRUE(view.updatesEnabled());
}

TEST(LabelView, ZoomCommandsKeepTheCentreAndTheirLimits) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    const QPoint centre = view.GetViewCenter();
    view.OnViewZoomIn();
    EXPECT_FLOAT_EQ(view.zoom, 1.4f);
    EXPECT_EQ(view.zoomMode, 0);
    const QPoint after = view.GetViewCenter();
    // One unit of slack for rounding, since the scroll position is a whole number.
    EXPECT_LE(std::abs(after.x() - centre.x()), 1);
    EXPECT_LE(std::abs(after.y() - centre.y()), 1);
    for (int i = 0; i < 100; ++i)
        view.OnViewZoomIn();
    // Zooming in ends below the maximum rather than on it, while zooming out ends exactly on the
    // minimum.
    EXPECT_LT(view.zoom, ViewZoom::kMaxZoom);
    EXPECT_GT(view.zoom, 14.0f);
    for (int i = 0; i < 100; ++i)
        view.OnViewZoomOut();
    EXPECT_FLOAT_EQ(view.zoom, ViewZoom::kMinZoom);
}

// A document opens with its page centred, except in a direction where the page does not fit the window:
// there its top or left edge lies just inside the window, so the first column and the top rows are seen.
TEST(LabelView, ADocumentOpensWithThePageCentredOrItsCornerInView) {
    struct Case {
        QSize page; // twips
        bool fitsAcross, fitsDown;
    };
    // At 96 pixels to the inch these pages are 816 by 1056, 192 by 1056 and 192 by 96 pixels,
    // against a window of 530 by 380: too large both ways, too high only, and fitting.
    const Case cases[] = {
        {QSize(12240, 15840), false, false}, // a Letter sheet at 100 %
        {QSize(2880, 15840), true, false},
        {QSize(2880, 1440), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.width());
        // Prepares the document before the view opens on it. The layout is set after the filling
        // so that the page size of the case is the one that stands.
        LabelWindow window(QSize(530, 380), [&c](CQuorviID32Doc& doc) {
            testsupport::FillSmallLabel(doc);
            testsupport::SetOneCellLayout(doc.GetLabel(), c.page);
        });
        CQuorviID32View& view = window.View();
        QApplication::processEvents();
        view.PaintBuffer(view.rect()); // the first paint places the page
        fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
        TwipsToPixels(origin);
        const QPoint corner = view.LabelToClient(QPoint(origin.x, origin.y));
        const QSize client = view.GetClientSize();
        const int across = TwipsToPixelsX(c.page.width());
        // Label heights run downwards as negative values and the conversion turns the sign, so the
        // negated height gives a positive number of pixels.
        const int down = TwipsToPixelsY(-c.page.height());
        if (c.fitsAcross)
            EXPECT_LE(std::abs(corner.x() - (client.width() - across) / 2), 1);
        else
            EXPECT_EQ(corner.x(), ViewZoom::kCornerMarginPixels);
        if (c.fitsDown)
            EXPECT_LE(std::abs(corner.y() - (client.height() - down) / 2), 1);
        else
            EXPECT_EQ(corner.y(), ViewZoom::kCornerMarginPixels);
    }
}

TEST(LabelView, ZoomPageFitsAndTwiceReturnsToFreeZoom) {
    LabelWindow window(QSize(500, 700));
    CQuorviID32View& view = window.View();
    view.OnViewZoomPage();
    EXPECT_EQ(view.zoomMode, 2);
    // The 2 x 1 inch page fills the width of the view.
    const float fitted = view.zoom;
    // 192 is the page's 2 inches at 96 pixels each. In a window of 500 by 700 the width is the
    // tighter side, so it alone decides the zoom.
    EXPECT_NEAR(fitted, view.width() / 192.0, 0.01);
    fw::Point origin{view.labelOrigin.x(), view.labelOrigin.y()};
    TwipsToPixels(origin);
    const QPoint corner = view.LabelToClient(QPoint(origin.x, origin.y));
    EXPECT_LE(std::abs(corner.x()), 1);
    // The second call only leaves the fit mode; the zoom it had reached stays.
    view.OnViewZoomPage();
    EXPECT_EQ(view.zoomMode, 0);
    EXPECT_EQ(view.zoom, fitted);
    // With a fit mode set, resizing re-fits.
    view.OnViewZoomPage();
    window.Frame().resize(window.Frame().width() + 200, window.Frame().height());
    // The resize reaches the view as an event, so the new zoom can be read only after the events
    // have run.
    QApplication::processEvents();
    EXPECT_GT(view.zoom, fitted);
    EXPECT_NEAR(view.zoom, view.width() / 192.0, 0.01);
}

TEST(LabelView, ZoomDialogSetsAPresetATypedZoomOrAFitMode) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    struct Case {
        int radio;         // clicked first, 0 for none
        const char* typed; // typed afterwards, null for nothing
        int mode;
        float zoom; // -1: fitted to the page width
    };
    // The presets follow IDC_ZOOM_200 in order: 200, 100, 75 and 50 percent. The typed 5 lies
    // below the smallest zoom and is raised to it.
    const Case cases[] = {
        {CZoomDlg::IDC_ZOOM_200 + 2, "250", 0, 2.5f}, // a typed percentage deselects "75%"
        {CZoomDlg::IDC_ZOOM_200 + 3, nullptr, 0, 0.5f},
        {CZoomDlg::IDC_ZOOM_200, nullptr, 0, 2.0f},
        {0, "5", 0, ViewZoom::kMinZoom},
        {CZoomDlg::IDC_PAGE_WIDTH, nullptr, 1, -1},
    };
    for (const Case& c : cases) {
        fw::test::ModalScript script;
        // The handler has to be in place before OnViewZoom, which does not return until the dialog
        // is closed.
        script.On<CZoomDlg>([&](fw::test::DialogDriver& dialog) {
            if (c.radio) dialog.SetCheck(c.radio, 1);
            if (c.typed) {
                dialog.SetText(CZoomDlg::IDC_PERCENT, QString::fromLatin1(c.typed));
                // Typing after a preset was clicked must clear the whole group, or OK could take
                // the preset instead of the text.
                for (int id : dialog.dialog().RadioGroup(CZoomDlg::IDC_ZOOM_200))
                    EXPECT_EQ(dialog.Check(id), 0) << id;
            }
            dialog.Click(fw::IDOK);
        });
        view.OnViewZoom();
        EXPECT_EQ(view.zoomMode, c.mode) << c.radio;
        if (c.zoom > 0)
            EXPECT_FLOAT_EQ(view.zoom, c.zoom) << c.radio;
        else
            EXPECT_NEAR(view.zoom, view.width() / 192.0, 0.01);
    }
    // The last case left the view fitted to the page width; cancelling must not disturb that zoom.
    const float before = view.zoom;
    fw::test::ModalScript cancel;
    cancel.On<CZoomDlg>([](fw::test::DialogDriver& dialog) { dialog.Click(fw::IDCANCEL); });
    view.OnViewZoom();
    EXPECT_EQ(view.zoom, before);
}

TEST(ZoomDialog, SpinLimitsTypedLimitsAndTheFitModeShown) {
    fw::test::ModalScript script;
    // Opened on "Whole Page": chosen, the edit disabled; "100%" enables it again.
    script.On<CZoomDlg>([](fw::test::DialogDriver& d) {
        EXPECT_EQ(d.Check(CZoomDlg::IDC_WHOLE_PAGE), 1);
        EXPECT_FALSE(d.Enabled(CZoomDlg::IDC_PERCENT));
        d.SetCheck(CZoomDlg::IDC_ZOOM_200 + 1, 1);
        EXPECT_TRUE(d.Enabled(CZoomDlg::IDC_PERCENT));
        EXPECT_EQ(d.Text(CZoomDlg::IDC_PERCENT), "100");
        // The spin stops at 1000 and at 1; typing 1200 is accepted, 0 and 1501 are refused on OK.
        d.SetText(CZoomDlg::IDC_PERCENT, "999");
        auto& dialog = d.Dialog<CZoomDlg>();
        // A delta of -1 counts up and +1 counts down. From 999 the first step reaches 1000 and the
        // other two change nothing; below, 2 goes to 1 and stays.
        for (int i = 0; i < 3; ++i)
            dialog.OnSpinDelta(-1);
        EXPECT_EQ(d.Text(CZoomDlg::IDC_PERCENT), "1000");
        d.SetText(CZoomDlg::IDC_PERCENT, "2");
        for (int i = 0; i < 3; ++i)
            dialog.OnSpinDelta(1);
        EXPECT_EQ(d.Text(CZoomDlg::IDC_PERCENT), "1");
        // On a refused value OK leaves the dialog open, so the same run can go on to the next one.
        for (const char* refused : {"0", "1501"}) {
            d.SetText(CZoomDlg::IDC_PERCENT, refused);
            d.Click(fw::IDOK);
            EXPECT_FALSE(d.IsEnded()) << refused;
        }
        d.SetText(CZoomDlg::IDC_PERCENT, "1200");
        return d.Press(fw::IDOK);
    });
    CZoomDlg dialog;
    // The fit mode is set along with a zoom of 50 percent, and the dialog must open showing the
    // mode. Choosing "100%" later drops it, so the results are mode 0 and the typed 1200 percent
    // as 12.0.
    dialog.SetFitMode(2);
    dialog.SetZoom(0.5f);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.GetFitMode(), 0);
    EXPECT_FLOAT_EQ(dialog.GetZoom(), 12.0f);
    // One message for each of the two refused values, and none for the accepted one.
    EXPECT_EQ(script.Messages().size(), 2u);
}

TEST(LabelView, DegenerateWindowsAndPagesNeitherCrashNorHang) {
    struct Case {
        QSize window;
        QSize page;
        float zoom;
    };
    // Empty and one-pixel windows, an empty page, both together, zooms far beyond either limit,
    // and a page smaller than a pixel: the sizes that would make a fit divide by zero or by nearly
    // nothing.
    const Case cases[] = {
        {{0, 0}, {2880, 1440}, 1.0f}, {{1, 1}, {2880, 1440}, 1.0f},       {{400, 300}, {0, 0}, 1.0f},
        {{0, 0}, {0, 0}, 1.0f},       {{400, 300}, {2880, 1440}, 100.0f}, {{400, 300}, {2880, 1440}, 0.01f},
        {{400, 300}, {1, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        LabelWindow window(QSize(400, 300));
        CQuorviID32View& view = window.View();
        CLabelLayout layout = window.Doc().GetLabel().GetLayout();
        layout.SetPageSize(c.page);
        layout.SetLabelSize(c.page.width(), c.page.height());
        window.Doc().GetLabel().SetLayout(&layout);
        // The window opens at a normal size and is shrunk only now, so the view meets the extreme
        // size while it is already running.
        view.setFixedSize(c.window);
        QApplication::processEvents();
        view.zoom = c.zoom;
        view.UpdateScrollSizes();
        view.PaintBuffer(view.rect());
        for (auto command : {&CQuorviID32View::OnViewZoomPage, &CQuorviID32View::OnViewZoomIn,
                             &CQuorviID32View::OnViewZoomOut, &CQuorviID32View::OnViewCenterLabel,
                             &CQuorviID32View::OnViewZoomPrinterResolution, &CQuorviID32View::OnViewZoomPage}) {
            (view.*command)();
            // Checked after each command, since an infinite, undefined or zero zoom would carry
            // over into the next one and into painting.
            EXPECT_TRUE(std::isfinite(view.zoom));
            EXPECT_GT(view.zoom, 0.0f);
            view.PaintBuffer(view.rect());
        }
        // The command list covers only the whole-page fit, so the fit to the width is set directly
        // here.
        view.zoomMode = 1;
        view.FitZoom();
        EXPECT_TRUE(std::isfinite(view.zoom));
        EXPECT_GT(view.zoom, 0.0f);
        QPoint p(5, 5);
        view.ClientToLabel(p);
        // Scrolls down and up again; on a page or window without any range the position must not
        // go below zero.
        view.OnMouseWheel(-120, 3);
        view.OnMouseWheel(120, 3);
        EXPECT_GE(view.GetScrollPosition().x(), 0);
        EXPECT_GE(view.GetScrollPosition().y(), 0);
        view.grab();
    }
}

TEST(LabelView, WheelScrollsOneLinePerMessageAndRulersFollow) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    view.ScrollToPosition({100, 100});
    CRulerView* vertical = window.Frame().GetVertRuler();
    ASSERT_NE(vertical, nullptr);
    const int rulerBefore = vertical->GetScrollOffset();
    EXPECT_EQ(rulerBefore, 100);
    const int line = view.GetLineSize().height();
    ASSERT_GT(line, 0);
    // A notch is 120 units, so the message stands for three of them, yet the view moves by a
    // single line. The second argument ends up as the mark on the vertical ruler.
    view.OnMouseWheel(-3 * 120, 40); // three notches, one message
    EXPECT_EQ(view.GetScrollPosition().y(), 100 + line);
    EXPECT_EQ(vertical->GetScrollOffset(), 100 + line);
    EXPECT_EQ(vertical->GetMarkPos(), 40);
    view.OnMouseWheel(120, 41);
    EXPECT_EQ(view.GetScrollPosition().y(), 100);
    EXPECT_EQ(vertical->GetScrollOffset(), 100);
    // The frame's scroll bar moves the view and the ruler alike.
    window.Frame().GetHorzScrollBar()->setValue(250);
    EXPECT_EQ(view.GetScrollPosition().x(), 250);
    EXPECT_EQ(window.Frame().GetHorzRuler()->GetScrollOffset(), 250);
}

TEST(LabelView, FrameAnswersForItsView) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    view.zoom = 2.5f;
    float zoom = 0;
    window.Frame().GetZoom(zoom);
    EXPECT_EQ(zoom, 2.5f);
    QString layer;
    window.Frame().GetLayerName(layer);
    EXPECT_EQ(layer, QStringLiteral("Master"));
    // Filled beforehand so that an answer which leaves the string alone cannot pass for the
    // printer's name.
    QString printer = QStringLiteral("unchanged");
    window.Frame().GetPrintOption(printer);
    PrintOptions options;
    window.Doc().GetLabel().GetDefaultPrintOptions(options);
    EXPECT_EQ(printer, options.printerDisplay);
    EXPECT_EQ(window.Frame().GetActiveView(), &view);
}

} // namespace
