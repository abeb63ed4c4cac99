// Zoom, scrolling range, centring and the quarter-turn rotation of the label view. Everything here ends in
// UpdateScrollSizes, which derives the scroll range and the label origin from the zoom.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "inkmark/Inkmark.h"
#include "view/zoom/CZoomDlg.h"
#include "view/zoom/ViewZoom.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

// Keeps zoom, scroll range, label origin and scroll position in step. A zoom change sets the
// factor, calls UpdateScrollSizes to derive range and origin from it, and then scrolls with those
// fresh values. zoomMode tells how the factor is chosen: 0 is free, 1 fits the page width, 2 fits
// the whole page. The label origin is held in twips and the scroll position in pixels, so code
// that mixes them converts first.
QSize CQuorviID32View::UsedExtent() const {
    QSize extent;
    if (const CQuorviID32Doc* doc = GetDocument()) doc->GetUsedExtent(extent);
    return extent;
}

void CQuorviID32View::UpdateScrollSizes() {
    SetScreenMappingDC();
    const QSize client = GetClientSize();
    // Without a document this is a default QSize, which Qt sets to -1 by -1.
    const QSize extent = UsedExtent();
    const QSize total = ViewZoom::TotalScrollSize(extent, zoom);
    const QSize line = ViewZoom::LineSize(total, client, QSize(16, 16));
    SetScrollSizes(total, client, line);
    // Set before the calls below, because the grid, the rulers and the markup transform all take
    // their position from labelOrigin.
    labelOrigin = ViewZoom::LabelOriginFor(total, client, extent, zoom, Prefs().centerLabel != 0);
    NotifyRulersScroll();
    SendOriginToGridAndRulers();
    UpdateMarkupTransform();
}

void CQuorviID32View::SendOriginToGridAndRulers() {
    // A copy, because TwipsToPixels converts in place and labelOrigin must stay in twips.
    fw::Point origin{labelOrigin.x(), labelOrigin.y()};
    TwipsToPixels(origin);
    QPoint pixels(origin.x, origin.y);
    if (CQuorviID32Doc* doc = GetDocument()) doc->GetGrid().SetOrigin(pixels);
    SendRulers(kHintOrigin, {0, &pixels});
}

// The counterpart of ScrollToCenter: a point read here before a zoom change can be centred again
// after it.
QPoint CQuorviID32View::GetViewCenter() const {
    return ViewZoom::ViewCentre(scroll_, GetClientSize(), labelOrigin, zoom);
}

void CQuorviID32View::ScrollToCenter(QPoint point) {
    ScrollToPosition(ViewZoom::ScrollForCentre(point, labelOrigin, GetClientSize(), zoom));
    SendRulersScrollPos();
}

void CQuorviID32View::OnViewZoomIn() {
    const double step = ViewZoom::StepFromPercent(Prefs().zoomStepPercent);
    // Read before zoom changes, since GetViewCenter works with the current factor and origin.
    const QPoint centre = GetViewCenter();
    // Mode 0 makes FitZoom return early, so a later fit does not overwrite the chosen factor.
    zoomMode = 0;
    zoom = ViewZoom::ZoomIn(zoom, step);
    UpdateScrollSizes();
    if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(nullptr);
    ScrollToCenter(centre);
}

void CQuorviID32View::OnViewZoomOut() {
    const double step = ViewZoom::StepFromPercent(Prefs().zoomStepPercent);
    const QPoint centre = GetViewCenter();
    zoomMode = 0;
    zoom = ViewZoom::ZoomOut(zoom, step);
    UpdateScrollSizes();
    if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(nullptr);
    ScrollToCenter(centre);
}

// Works as a toggle: the first call fits the page, and a second one goes back to mode 0, keeps the
// factor and only centres the label.
void CQuorviID32View::OnViewZoomPage() {
    if (zoomMode != 2) {
        // Set first, as FitZoom reads it to choose the fit.
        zoomMode = 2;
        FitZoom();
        if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(nullptr);
        CenterLabel();
    } else {
        zoomMode = 0;
        CenterLabel();
    }
}

void CQuorviID32View::OnViewZoomPrinterResolution() {
    zoomMode = 0;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int sx = screen ? RoundToInt(screen->logicalDotsPerInchX()) : 96;
    const int sy = screen ? RoundToInt(screen->logicalDotsPerInchY()) : 96;
    // The lower of the two resolutions counts, and at least 1, so the division below is defined. A
    // 300 dpi reference device on a 96 dpi screen gives 300 / 96 = 3.125.
    const int screenDpi = std::max(std::min(sx, sy), 1);
    zoom = ViewZoom::SafeZoom(float(double(ReferenceDevice().dpiX) / screenDpi));
    UpdateScrollSizes();
    if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(nullptr);
}

void CQuorviID32View::OnViewCenterLabel() {
    CenterLabel();
}

void CQuorviID32View::FitZoom() {
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc || zoomMode == 0) return;
    SetScreenMappingDC();
    const QSize client = GetClientSize();
    QSize page = doc->GetLabel().GetPageSize();
    // A page of no size is fitted as one twip, so the zoom stays finite.
    page = QSize(std::max(page.width(), 1), std::max(page.height(), 1));
    if (zoomMode == 1) {
        const int clientTwips = PixelsToTwipsX(client.width());
        // A client 14400 twips wide and a page of 5760 give 14400 / 5760 = 2.5.
        zoom = ViewZoom::SafeZoom(float(double(clientTwips) / page.width()));
        UpdateScrollSizes();
        // Scrolls sideways to the label's left edge at the new zoom and leaves the vertical
        // position alone.
        ScrollToPosition(QPoint(TwipsToPixelsX(RoundToInt(labelOrigin.x() * double(zoom))), scroll_.y()));
        SendRulersScrollPos();
    } else if (zoomMode == 2) {
        // The page as it lies at the label origin.
        fw::Rect r{labelOrigin.x(), labelOrigin.y(), labelOrigin.x() + page.width(), labelOrigin.y() - page.height()};
        // The page's bottom is the origin less its height, as y runs upwards in twips; ZoomToRect
        // needs pixels.
        TwipsToPixels(r);
        ZoomToRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
}

void CQuorviID32View::ZoomToRect(const QRect& rect) {
    SetScreenMappingDC();
    const QSize client = GetClientSize();
    zoom = ViewZoom::ZoomForRect(rect, client);
    fw::Point o{labelOrigin.x(), labelOrigin.y()};
    TwipsToPixels(o);
    // The rectangle's centre relative to the old label origin, so it must be worked out before
    // UpdateScrollSizes moves that origin. With left 100, width 200 and o.x 40 it is (100 + 100 +
    // 200) / 2 - 40 = 160. Adding the width avoids QRect::right(), which is one less than left
    // plus width.
    const QPoint c((rect.left() + rect.left() + rect.width()) / 2 - o.x,
                   (rect.top() + rect.top() + rect.height()) / 2 - o.y);
    UpdateScrollSizes();
    if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(nullptr);
    ScrollToPosition(ViewZoom::ScrollForCentre(c, labelOrigin, client, zoom));
    SendRulersScrollPos();
}

void CQuorviID32View::CenterLabel() {
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    SetScreenMappingDC();
    ScrollToPosition(
        ViewZoom::CentredScroll(labelOrigin, doc->GetLabel().GetLayout().GetPageSize(), GetClientSize(), zoom));
    SendRulersScrollPos();
}

void CQuorviID32View::ShowPage() {
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    SetScreenMappingDC();
    ScrollToPosition(
        ViewZoom::OpeningScroll(labelOrigin, doc->GetLabel().GetLayout().GetPageSize(), GetClientSize(), zoom));
    SendRulersScrollPos();
}

void CQuorviID32View::OnViewRotateLabelCounterClockwise() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    doc->RotateLabel(false);
    UpdateScrollSizes();
    // While redraw_ is off the turn is made without a repaint, for the clockwise command's first
    // two turns.
    if (redraw_) {
        update();
    }
}

// Three quarter turns counterclockwise, 270 degrees, leave the label as one clockwise turn would.
void CQuorviID32View::OnViewRotateLabelClockwise() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    redraw_ = false;
    setUpdatesEnabled(false);
    OnViewRotateLabelCounterClockwise();
    OnViewRotateLabelCounterClockwise();
    setUpdatesEnabled(true);
    // Back on before the last turn, whose update() paints the final position.
    redraw_ = true;
    OnViewRotateLabelCounterClockwise();
    QApplication::restoreOverrideCursor();
}

void CQuorviID32View::UpdateMarkupTransform() {
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    // Kept without the scroll offset, which ApplyMarkupTransform adds from the current scroll_; a
    // scroll alone needs no new matrix.
    markupTransform_ = ViewZoom::MarkupTransform(labelOrigin, doc->GetLabel().GetPageSize(), zoom, doc->GetRotation());
    ApplyMarkupTransform();
}

void CQuorviID32View::ApplyMarkupTransform() {
    // The layer maps to window pixels: the events it gets are in window pixels, so the scroll is part of it.
    Inkmark::SetWorldTransform(this, markupTransform_ * QTransform::fromTranslate(-scroll_.x(), -scroll_.y()));
}

void CQuorviID32View::OnViewZoom() {
    CZoomDlg dialog(this);
    dialog.SetFitMode(zoomMode);
    dialog.SetZoom(zoom);
    if (dialog.DoModal() != fw::IDOK) return;
    // Holds the mode to the three values FitZoom can meet.
    zoomMode = std::clamp(dialog.GetFitMode(), 0, 2);
    if (zoomMode == 0) {
        zoom = dialog.GetZoom();
        if (zoom < ViewZoom::kMinZoom) zoom = ViewZoom::kMinZoom;
        // An absurd percentage must not blow up the scroll range.
        zoom = ViewZoom::SafeZoom(zoom);
    } else {
        // Uses the mode just stored; the dialog's own zoom value is ignored here.
        FitZoom();
    }
    UpdateScrollSizes();
    if (fw::Document* doc = fw::View::GetDocument()) doc->UpdateAllViews(nullptr);
}
