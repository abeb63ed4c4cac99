// The paint cycle of the label view: everything is drawn into the off-screen buffer (desk, page shadow, the
// engine's label, the markup layer, grid, selection handles, guides) and copied to the window in one go.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/SingleLabelPage.h"
#include "view/pagestrip/CMultiPageView.h"
#include "view/zoom/ViewZoom.h"

#include <QPainter>
#include <optional>

namespace {

constexpr QRgb kDeskColour = 0xFFAAAAAA;
constexpr QRgb kShadowColour = 0xFF4B4B4B;

// Hides the objects that the selection filter leaves out for one paint, and shows them again.
class FilteredObjects {
public:
    FilteredObjects(CQVDLabel& label, const CQuorviID32View& view) {
        std::vector<CLabelObj*> all = label.GetAllLabelObjs();
        const std::vector<CLabelObj*> grouped = label.GetGroupedObjs();
        all.insert(all.end(), grouped.begin(), grouped.end());
        for (CLabelObj* object : all) {
            if (object->IsVisible() && !view.IsObjectSelectable(object)) {
                object->SetVisible(false);
                hidden_.push_back(object);
            }
        }
    }
    ~FilteredObjects() {
        for (CLabelObj* object : hidden_)
            object->SetVisible(true);
    }
    FilteredObjects(const FilteredObjects&) = delete;
    FilteredObjects& operator=(const FilteredObjects&) = delete;

private:
    std::vector<CLabelObj*> hidden_;
};

} // namespace

RefDevice CQuorviID32View::ReferenceDevice() const {
    if (const CQuorviID32Doc* doc = GetDocument()) return doc->GetReferenceDevice();
    RefDevice ref;
    ref.dpiX = dpiX > 0 ? dpiX : 96;
    ref.dpiY = dpiY > 0 ? dpiY : 96;
    return ref;
}

void CQuorviID32View::OnDraw(QPainter& painter) {
    const QRect clip = paintClip_.isValid() ? paintClip_ : rect();
    PaintBuffer(clip);
    doubleBuffer.Blit(painter);
    if (pageStrip) pageStrip->OnLabelViewPainted();
}

void CQuorviID32View::PaintBuffer(const QRect& clip) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doubleBuffer.IsCreated()) doubleBuffer.Create(width(), height());
    QImage* image = doubleBuffer.GetMemDC();
    if (!image) return;
    if (image->size() != size() && width() > 0 && height() > 0) {
        doubleBuffer.Resize(width(), height());
        image = doubleBuffer.GetMemDC();
    }
    const TPreferences& prefs = Prefs();
    if (!centredOnce) {
        if (prefs.centerLabel != 0) ShowPage();
        centredOnce = true;
    }

    QPainter p(image);
    // The desk: the window itself is never erased.
    p.fillRect(image->rect(), QColor::fromRgb(kDeskColour));
    if (!doc) return;
    SetScreenMappingDC();
    // The buffer's origin carries the scroll position, as the window's does.
    p.translate(-scroll_.x(), -scroll_.y());

    CQVDLabel& label = doc->GetLabel();
    label.SetScreenPos(labelOrigin);

    CBarCode::SetBarMarginOfError(float(static_cast<uint32_t>(prefs.barSpaceErrorPercent) / 100.0));
    CBarCode::SetMinReadableMIL(prefs.minReadableResolution);
    CBarCode::SetAutoFitBarCodeData(prefs.fitBarCodeData != 0);
    CBarCode::SetIgnorePlesseyLength(prefs.ignorePlesseyLength != 0);
    CBarCode::SetQuietZone(prefs.showQuietZones != 0);

    std::optional<SingleLabelPage> singleLabel;
    if (prefs.fullPageDesign == 0) singleLabel.emplace(label.GetLayout());

    const QPoint screenPos = label.GetScreenPos();
    const QSize pageSize = label.GetPageSize();
    const QRect shadow = ViewZoom::TwipsRectToPixels(ViewZoom::ShadowRectTwips(screenPos, pageSize, zoom));
    p.fillRect(shadow, QColor::fromRgb(kShadowColour));

    label.SetShowNonPrintableArea(prefs.showNonPrintableArea != 0);
    label.SetReplicationColor(prefs.replicationColor);

    {
        std::optional<FilteredObjects> filtered;
        if (prefs.showFilteredOnly != 0) filtered.emplace(label, *this);
        const RefDevice ref = ReferenceDevice();
        const TwRect deviceClip{clip.left(), clip.top(), clip.left() + clip.width(), clip.top() + clip.height()};
        label.Draw(p, ref, zoom, &deviceClip);
        DrawMarkup(p);
    }

    // The overlays take the paint rectangle in device pixels and find the scroll in the painter.
    p.save();
    doc->DrawGrid(p, zoom, clip);
    p.restore();
    p.save();
    DrawSelection(p, clip);
    p.restore();
    p.save();
    doc->DrawGuides(p, zoom, clip);
    p.restore();
}
