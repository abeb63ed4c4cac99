// Drawing a label's current page.

#include "qvd32/label/CQVDLabel.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/DrawContext.h"
#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/PageDecor.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CLabelObj.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <functional>

namespace {

// Paints the current page from the back to the front: page face, cell outlines, the optional
// non-printable band, tinted copies, then the objects themselves. CQVDLabel::Draw gathers painter,
// mapping, clip and data lookup in one PageDraw and sends each filtered object through
// PageDraw::Object, which recurses into groups and skips what lies outside the clip. The clip and
// toDevice must be set before the first call of Object, since Misses depends on both.
struct PageDraw {
    QPainter& p;
    const RefDevice& ref;
    float zoom;
    const CLabelLayout& layout;
    std::function<const QString*(const CLabelObj&, QString&)> dataOf;
    QTransform toDevice; // drawing twips to device pixels
    QRectF clip;         // device pixels; null rectangle: none

    bool Misses(const CLabelObj& obj, QPoint offset) const {
        if (clip.isNull()) return false;
        // A margin of the object's own size plus 1440 twips goes on each side: a box 1000 wide and
        // 500 high is tested as 5880 by 4380.
        TwRect b = obj.GetBoundingBox().NormalizedYUp();
        QRectF r(QPointF(b.left + offset.x(), b.bottom + offset.y()),
                 QPointF(b.right + offset.x(), b.top + offset.y()));
        // Texts and bar codes may grow when laid out for new data: keep a generous margin.
        r.adjust(-r.width() - 1440, -r.height() - 1440, r.width() + 1440, r.height() + 1440);
        return !toDevice.mapRect(r).intersects(clip);
    }

    // Draws an object (a group: its members, each at its own cell) moved by `shift` twips.
    void Object(CLabelObj& obj, QPoint shift) {
        // Draw filters top-level objects only, so this test is what keeps hidden group members off
        // the page.
        if (!obj.IsVisible()) return;
        if (auto* group = dynamic_cast<CGroupedObject*>(&obj)) {
            std::vector<CLabelObj*> members = group->GetObjects();
            // Sorts a local list, and stably, so members with equal z keep the order the group
            // gave them.
            std::stable_sort(members.begin(), members.end(),
                             [](const CLabelObj* a, const CLabelObj* b) { return a->GetZ() < b->GetZ(); });
            for (CLabelObj* m : members)
                Object(*m, shift);
            // Follows the members because drawing lays them out for their data, which may change
            // their extents.
            group->Layout(nullptr);
            return;
        }
        const QPoint offset = layout.GetLabelOffset(obj.GetLabel()) + shift;
        if (Misses(obj, offset)) return;
        QString buffer;
        obj.Draw(p, ref, offset.x(), offset.y(), zoom, dataOf(obj, buffer));
    }
};

} // namespace

void CQVDLabel::Draw(QPainter& p, const RefDevice& ref, float zoom, const TwRect* clip) {
    // Written as a negation so that a NaN zoom is refused as well as zero and negative ones.
    if (!(zoom > 0.0f) || !p.isActive()) return;
    p.save();
    const DrawContext context(&tabs_);
    PageDraw draw{p, ref, zoom, layout_, {}, {}, {}};
    draw.dataOf = [this](const CLabelObj& obj, QString& buffer) -> const QString* {
        const CDataSource* ds = GetDataSource(&obj);
        if (!ds) return nullptr;
        buffer = ds->GetCurrentData();
        return &buffer;
    };
    if (clip) {
        const QRectF c = QRectF(QPointF(clip->left, clip->top), QPointF(clip->right, clip->bottom)).normalized();
        // A clip of zero size would count as no clip in Misses and let everything through, so a
        // tiny rectangle stands in for it.
        draw.clip = c.isNull() ? QRectF(c.topLeft(), QSizeF(0.001, 0.001)) : c;
        const QTransform world = p.worldTransform();
        p.resetTransform();
        p.setClipRect(draw.clip, Qt::IntersectClip);
        p.setWorldTransform(world);
    }
    // Page, cells and the non-printable band in drawing twips.
    p.save();
    DrawMapping::Apply(p, zoom);
    draw.toDevice = p.combinedTransform();
    const QPoint pos = GetScreenPos();
    const QSize page = GetPageSize();
    PageDecor::DrawPageFace(p, pos, page);
    const QSize grid = layout_.GetNumAcrossDown();
    const QSize cellSize = layout_.GetLabelSize();
    const int across = std::clamp(grid.width(), 1, 1000), down = std::clamp(grid.height(), 1, 1000);
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c)
            PageDecor::DrawCellOutline(p, layout_.GetLabelOffset(QPoint(c, r)), cellSize, layout_.GetLblShape());
    if (showNonPrintableArea_) PageDecor::DrawNonPrintableArea(p, pos, page, ref.printableMarginsTw);
    // Ends the twip mapping, because objects are given the zoom and apply it themselves.
    p.restore();

    std::vector<CLabelObj*> objects;
    for (CLabelObj* obj : GetAllLabelObjsOnCurPage()) {
        if (!obj->IsVisible() || !layers_.IsActive(obj->GetLayerID())) continue;
        if (ref.printer && (obj->GetHideAtPrint() || obj->IsAnnotation())) continue;
        objects.push_back(obj);
    }
    // Replicated copies lie under the originals of the cells they are copied to.
    if (layout_.IsMultiLabel()) {
        // Limited to this block, so the originals below are drawn in their own colours.
        const ReplicationTint tint(replicationColour_);
        for (CLabelObj* obj : objects) {
            const int mode = obj->GetReplication();
            if (mode < 1 || mode > 3) continue;
            const QPoint home = obj->GetLabel();
            for (int r = 0; r < down; ++r)
                for (int c = 0; c < across; ++c) {
                    const QPoint cell(c, r);
                    // On a grid 3 across and 2 down with home (0,0), mode 1 copies to the other
                    // five cells, mode 2 to (1,0) and (2,0), mode 3 to (0,1).
                    if (cell == home || (mode == 2 && r != home.y()) || (mode == 3 && c != home.x())) continue;
                    // The shift is a distance between cells, since Object adds the home offset
                    // again: home at 3000 and target at 6000 give 3000 + 3000.
                    draw.Object(*obj, layout_.GetLabelOffset(cell) - layout_.GetLabelOffset(home));
                }
        }
    }
    for (CLabelObj* obj : objects)
        draw.Object(*obj, QPoint());
    p.restore();
}
