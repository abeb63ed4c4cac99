/*
 * Supplies the geometry, hit testing, drawing set-up and streaming that label objects share.
 * Setters taking a box or points end in FitToRect, which stores an effective origin and a signed
 * size; GetFrame turns these back into a normalised box. GetRotatedOutline turns the outline about
 * the pivot for the bounding box and outline getters, while HitTest turns the point back instead.
 * Draw lays the object out first, then paints it in label twips. Clipboard data is one object
 * written through the archive and read back against a list of allowed classes.
 */
#include "qvd32/objects/CLabelObj.h"

#include "qvd32/draw/DrawMapping.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/CLabelObjHost.h"
#include "qvd32/objects/ObjectStream.h"

#include "framework/core/archive.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <cmath>
#include <string>
#include <unordered_set>

FW_IMPLEMENT_DYNAMIC(CLabelObj, fw::Object)

const QString CLabelObj::s_clipFormat = QStringLiteral("application/x-qvd32-labelobject");

namespace {

// Both vectors must have the same length. A Bezier segment takes three consecutive entries; when
// fewer remain, they become plain lines instead of being read past the end.
QPainterPath PathOf(const std::vector<QPointF>& pts, const std::vector<quint8>& types) {
    QPainterPath path;
    const int n = int(pts.size());
    for (int i = 0; i < n; ++i) {
        const quint8 kind = types[i] & ~CGeom::PT_CLOSEFIGURE;
        if (kind == CGeom::PT_MOVETO) {
            path.moveTo(pts[i]);
        } else if (kind == CGeom::PT_BEZIERTO && i + 2 < n) {
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
            i += 2;
        } else {
            path.lineTo(pts[i]);
        }
        // After a curve, i stands on its end point, so this tests the close flag of the last of
        // the three entries.
        if (types[i] & CGeom::PT_CLOSEFIGURE) path.closeSubpath();
    }
    return path;
}

TwRect RoundedBounds(const QRectF& b) {
    // QRectF is used as a plain min/max box here: top() is the smallest y.
    return TwRect{CGeom::RoundToInt(b.left()), CGeom::RoundToInt(b.bottom()), CGeom::RoundToInt(b.right()),
                  CGeom::RoundToInt(b.top())};
}

} // namespace

CLabelObj::CLabelObj()
    : m_size(DEFAULT_SIZE), m_rotation(DEFAULT_ROTATION), m_layer(DEFAULT_LAYER), m_replication(DEFAULT_REPLICATION),
      m_hideAtPrint(DEFAULT_HIDEATPRINT) {}

// CopyBaseFrom leaves out m_host and m_visible, so their initialisers apply. Copying the host
// would make the copy's destructor report to a label that does not hold it.
CLabelObj::CLabelObj(const CLabelObj& other) : fw::Object(other) {
    CopyBaseFrom(other);
}

CLabelObj::~CLabelObj() {
    if (m_host) m_host->ObjectDestroyed(*this);
}

// A new stored field must be added here as well as in Serialize, or clones lose it.
void CLabelObj::CopyBaseFrom(const CLabelObj& o) {
    m_id = o.m_id;
    m_page = o.m_page;
    m_cell = o.m_cell;
    m_origin = o.m_origin;
    m_offset = o.m_offset;
    m_size = o.m_size;
    m_rotation = o.m_rotation;
    m_layer = o.m_layer;
    m_annotation = o.m_annotation;
    m_replication = o.m_replication;
    m_hideAtPrint = o.m_hideAtPrint;
    m_z = o.m_z;
}

void CLabelObj::SetID(int id) {
    const int old = m_id;
    // The new id is stored before the host is told, so the host can read it from the object and
    // gets the previous one as the argument.
    m_id = id;
    if (m_host && old != id) m_host->ObjectIdChanged(*this, old);
}

void CLabelObj::SetPosition(int x, int y, bool toDefaults) {
    if (toDefaults) return;
    m_origin = QPoint(x, y);
}

void CLabelObj::SetBoundingBox(const TwRect& r, bool toDefaults) {
    if (toDefaults) {
        // Width is positive and height negative whichever way the rectangle was given, because a
        // default size runs right and down from the origin in y-up space.
        DEFAULT_SIZE = QSize(std::abs(r.Width()), -std::abs(r.Height()));
        return;
    }
    FitToRect(r.NormalizedYUp());
}

void CLabelObj::SetOutline(const QPoint* pts, int n, bool toDefaults) {
    if (toDefaults || !pts || (n != 2 && n != 4)) return;
    SetFromPoints(pts, n);
}

bool CLabelObj::Create(const QPoint* pts, int n, QPoint origin) {
    if (!pts || (n != 2 && n != 4)) return false;
    // The count check above keeps the loop within these four entries.
    QPoint abs[4];
    for (int i = 0; i < n; ++i)
        abs[i] = pts[i] + origin;
    SetFromPoints(abs, n);
    return true;
}

void CLabelObj::SetFromPoints(const QPoint* pts, int n) {
    // Two opposite corners define the box: with four points, index 2 is (right, bottom), diagonal
    // to (left, top) at index 0.
    const QPoint a = pts[0], b = pts[n == 4 ? 2 : 1];
    FitToRect(TwRect{a.x(), a.y(), b.x(), b.y()}.NormalizedYUp());
}

void CLabelObj::SetSize(int cx, int cy, bool toDefaults) {
    if (toDefaults) {
        DEFAULT_SIZE = QSize(cx, cy);
        return;
    }
    // Signs are kept as given: a negative width puts the frame to the left of the origin, and
    // GetFrame sorts the edges.
    m_size = QSize(cx, cy);
}

void CLabelObj::SetRotation(float deg, bool toDefaults) {
    if (toDefaults)
        DEFAULT_ROTATION = deg;
    else
        m_rotation = deg;
}

void CLabelObj::SetLayerID(int id, bool toDefaults) {
    (toDefaults ? DEFAULT_LAYER : m_layer) = id;
}

void CLabelObj::SetReplication(int mode, bool toDefaults) {
    (toDefaults ? DEFAULT_REPLICATION : m_replication) = mode;
}

void CLabelObj::SetHideAtPrint(bool on, bool toDefaults) {
    (toDefaults ? DEFAULT_HIDEATPRINT : m_hideAtPrint) = on;
}

TwRect CLabelObj::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    // Origin (100, 500) with size (1440, -1440) gives left 100, top 500, right 1540 and bottom
    // -940.
    return TwRect{o.x(), o.y(), o.x() + m_size.width(), o.y() + m_size.height()}.NormalizedYUp();
}

void CLabelObj::FitToRect(const TwRect& r) {
    // Setting the effective origin subtracts m_offset, so the frame lands on r whatever the offset
    // is.
    SetEffectiveOrigin(QPoint(r.left, r.top));
    m_size = QSize(r.Width(), -r.Height());
}

void CLabelObj::AddCorners(const TwRect& r, std::vector<QPointF>& pts, std::vector<quint8>& types) {
    pts.insert(pts.end(), {QPointF(r.left, r.top), QPointF(r.left, r.bottom), QPointF(r.right, r.bottom),
                           QPointF(r.right, r.top)});
    // Only the last corner carries the close flag, which makes PathOf draw the edge back to the
    // first.
    types.insert(types.end(), {CGeom::PT_MOVETO, CGeom::PT_LINETO, CGeom::PT_LINETO,
                               quint8(CGeom::PT_LINETO | CGeom::PT_CLOSEFIGURE)});
}

// Appends 13 points: the start, then three for each quarter. A quarter begins where the previous
// one ended, so its start is not stored again.
void CLabelObj::AddEllipse(const QRectF& r, std::vector<QPointF>& pts, std::vector<quint8>& types) {
    // Four cubic quarter arcs starting at the right end, counter-clockwise in y-up space.
    constexpr double k = 0.5522847498307936; // 4/3 (sqrt 2 - 1)
    const double cx = r.center().x(), cy = r.center().y();
    const double a = r.width() / 2, b = r.height() / 2;
    pts.push_back({cx + a, cy});
    types.push_back(CGeom::PT_MOVETO);
    const double sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
    for (int q = 0; q < 4; ++q) {
        // Quarter q runs from angle q*90 to (q+1)*90.
        const QPointF start = q % 2 == 0 ? QPointF(cx + sx[q] * a, cy) : QPointF(cx, cy + sy[q] * b);
        const QPointF end = q % 2 == 0 ? QPointF(cx, cy + sy[q] * b) : QPointF(cx + sx[q] * a, cy);
        QPointF c1, c2;
        if (q % 2 == 0) {
            // For q = 0 the controls are (cx + a, cy + k*b) and (cx + k*a, cy + b), so the arc
            // leaves vertically and arrives horizontally. Odd quarters swap these roles.
            c1 = QPointF(start.x(), start.y() + sy[q] * k * b);
            c2 = QPointF(end.x() + sx[q] * k * a, end.y());
        } else {
            c1 = QPointF(start.x() + sx[q] * k * a, start.y());
            c2 = QPointF(end.x(), end.y() + sy[q] * k * b);
        }
        pts.insert(pts.end(), {c1, c2, end});
        types.insert(types.end(), {CGeom::PT_BEZIERTO, CGeom::PT_BEZIERTO, CGeom::PT_BEZIERTO});
    }
    types.back() |= CGeom::PT_CLOSEFIGURE;
}

void CLabelObj::GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const {
    AddCorners(GetFrame(), pts, types);
}

// The vectors must be empty on entry: the outline is appended, but the rotation turns every point
// in pts.
void CLabelObj::GetRotatedOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const {
    GetFrameOutline(pts, types);
    if (m_rotation == 0.0f) return;
    const QPointF pivot = GetPivot();
    for (QPointF& p : pts)
        p = CGeom::Rotate(m_rotation, pivot, p);
}

TwRect CLabelObj::GetBoundingBox(bool fromDefaults) const {
    if (fromDefaults) return TwRect{0, 0, DEFAULT_SIZE.width(), DEFAULT_SIZE.height()}.NormalizedYUp();
    std::vector<QPointF> pts;
    std::vector<quint8> types;
    GetRotatedOutline(pts, types);
    if (pts.empty()) return GetFrame();
    // boundingRect follows the curve itself; control points can lie outside it and would make the
    // box too large.
    return RoundedBounds(PathOf(pts, types).boundingRect());
}

void CLabelObj::GetCenter(QPoint& out, bool fromDefaults) const {
    if (fromDefaults) {
        out = QPoint(CGeom::RoundToInt(DEFAULT_SIZE.width() / 2.0), CGeom::RoundToInt(DEFAULT_SIZE.height() / 2.0));
        return;
    }
    const QPointF c = GetPivot();
    out = QPoint(CGeom::RoundToInt(c.x()), CGeom::RoundToInt(c.y()));
}

QPoint CLabelObj::GetCenter() const {
    QPoint c;
    GetCenter(c, false);
    return c;
}

// Returns the full point count even when `count` is smaller, so a caller can ask with null
// buffers, allocate, and call again. A negative count copies nothing.
int CLabelObj::GetOutline(QPoint* pts, quint8* types, int count) const {
    std::vector<QPointF> fp;
    std::vector<quint8> ft;
    GetRotatedOutline(fp, ft);
    const int n = int(fp.size());
    if (!pts || !types) return n;
    const int m = std::min(n, std::max(count, 0));
    for (int i = 0; i < m; ++i) {
        pts[i] = QPoint(CGeom::RoundToInt(fp[i].x()), CGeom::RoundToInt(fp[i].y()));
        types[i] = ft[i];
    }
    return n;
}

QPainterPath CLabelObj::GetFrameOutlinePath() const {
    std::vector<QPointF> pts;
    std::vector<quint8> types;
    GetFrameOutline(pts, types);
    return PathOf(pts, types);
}

QPainterPath CLabelObj::GetOutlinePath() const {
    std::vector<QPointF> pts;
    std::vector<quint8> types;
    GetRotatedOutline(pts, types);
    return PathOf(pts, types);
}

bool CLabelObj::HitTest(QPoint pt, QPoint cellOffset, int tolerance) const {
    if (!m_visible) return false;
    QPointF p = QPointF(pt - cellOffset);
    // Turning the point by the opposite angle about the same pivot is equivalent to rotating the
    // frame, and leaves HitFrame a plain axis-aligned test.
    if (m_rotation != 0.0f) p = CGeom::Rotate(-double(m_rotation), GetPivot(), p);
    return HitFrame(p, std::max(tolerance, 0));
}

bool CLabelObj::HitFrame(QPointF p, int tolerance) const {
    const TwRect f = GetFrame();
    return p.x() >= f.left - tolerance && p.x() <= f.right + tolerance && p.y() <= f.top + tolerance &&
           p.y() >= f.bottom - tolerance;
}

void CLabelObj::Layout(const QString*) {}

void CLabelObj::Draw(QPainter& p, const RefDevice& ref, int xOffTw, int yOffTw, float zoom, const QString* text) {
    // Layout runs before the pivot is read, since a kind may size itself from its text.
    Layout(text);
    p.save();
    DrawMapping::Apply(p, zoom);
    p.translate(xOffTw, yOffTw);
    if (m_rotation != 0.0f) {
        const QPointF pivot = GetPivot();
        // Painter transforms reach the points in reverse order: the pivot moves to zero, the turn
        // is made, and the pivot moves back before offset and zoom act.
        p.translate(pivot);
        p.rotate(m_rotation);
        p.translate(-pivot);
    }
    DrawObject(p, ref);
    p.restore();
}

void CLabelObj::DrawObject(QPainter&, const RefDevice&) {}

void CLabelObj::Serialize(fw::Archive& ar) {
    using namespace objstream;
    // The same calls load and store, so their order is the stream layout; changing it would
    // misread existing data.
    CheckSchema(ar);
    // QPoint returns coordinates by value, so the cell passes through locals and is written back
    // only on loading, with negatives raised to 0.
    qint32 cellX = m_cell.x(), cellY = m_cell.y();
    Xfer(ar, m_id);
    Xfer(ar, m_page);
    Xfer(ar, cellX);
    Xfer(ar, cellY);
    Xfer(ar, m_origin);
    Xfer(ar, m_offset);
    Xfer(ar, m_size);
    Xfer(ar, m_rotation);
    Xfer(ar, m_layer);
    XferFlag(ar, m_annotation);
    XferEnum(ar, m_replication, 0, 3, 0);
    XferFlag(ar, m_hideAtPrint);
    Xfer(ar, m_z);
    if (ar.IsLoading()) {
        m_cell = QPoint(std::max(cellX, 0), std::max(cellY, 0));
        // A NaN or infinite angle would spread into every rotated point.
        if (!std::isfinite(m_rotation)) m_rotation = 0.0f;
        if (m_page < -1) m_page = -1;
    }
}

QByteArray CLabelObj::CacheGlobalData() const {
    QByteArray bytes;
    // The buffer writes into bytes, which must therefore outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    ar.WriteObject(this);
    ar.Close();
    return bytes;
}

std::unique_ptr<CLabelObj> CLabelObj::CreateFromOleData(const QMimeData& data) {
    if (!data.hasFormat(s_clipFormat)) return nullptr;
    return CreateFromClipData(data.data(s_clipFormat));
}

namespace {

void UnbindSources(CLabelObj& obj) {
    if (auto* d = dynamic_cast<CDataObject*>(&obj)) d->SetDataSourceId(-1);
    // Groups are walked recursively, so data objects inside nested groups are unbound too.
    if (auto* g = dynamic_cast<CGroupedObject*>(&obj))
        for (CLabelObj* m : g->GetObjects())
            UnbindSources(*m);
}

} // namespace

std::unique_ptr<CLabelObj> CLabelObj::CreateFromClipData(const QByteArray& bytes) {
    std::unordered_set<std::string> allowed;
    // Accepts registered classes that can be created and derive from CLabelObj, so a new kind is
    // admitted by registering it.
    for (const fw::ClassInfo* c : fw::ClassRegistry::Instance().Classes())
        if (c->create && c->IsDerivedFrom(CLabelObj::classInfo)) allowed.insert(c->name);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    fw::ArchiveLimits limits;
    // limits keeps only the address, so the set must live until reading ends.
    limits.allowedClasses = &allowed;
    try {
        fw::Archive ar(buffer, fw::Archive::load, nullptr, limits);
        std::unique_ptr<CLabelObj> obj = ar.ReadObjectAs<CLabelObj>();
        ar.Close();
        if (obj) UnbindSources(*obj);
        return obj;
    } catch (const fw::ArchiveException&) {
        return nullptr;
    }
}
