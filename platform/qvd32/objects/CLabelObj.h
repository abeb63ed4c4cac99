#pragma once
// The base of every object on a label: identity, placement (page, cell, origin, offset), size,
// rotation, layer and print flags, and the geometry every kind answers the same way: the unrotated
// frame of each kind, the rotation pivot, the rotated outline, the bounding box and the hit test. All
// lengths are twips in label coordinates (relative to the cell's top-left, y up).
//
// Setters take a trailing `toDefaults` flag: when true they write the class-wide DEFAULT_* static
// instead of the object (position-like setters have no default and ignore the call).

#include "framework/core/object.h"
#include "qvd32/QvdTypes.h"

#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QMimeData;
class QPainter;
class CLabelObjHost;
struct RefDevice;

class CLabelObj : public fw::Object {
    FW_DECLARE_DYNAMIC(CLabelObj)

public:
    static constexpr Colour COLOR_TRANSPARENT = 0x80000000u;
    // Object drag-and-drop and clipboard format: one tagged object, no data source.
    static const QString s_clipFormat;

    static inline float DEFAULT_ROTATION = 0.0f;
    static inline QSize DEFAULT_SIZE{1440, -1440};
    static inline int DEFAULT_LAYER = 0;
    static inline int DEFAULT_REPLICATION = 0;
    static inline bool DEFAULT_HIDEATPRINT = false;

    ~CLabelObj() override;
    CLabelObj& operator=(const CLabelObj&) = delete;

    // LabelObjectKind of the class (0x0300 | symbology, 0x0400 | shape kind, ...).
    virtual quint16 GetKind() const = 0;
    // A deep copy with every stored property; the copy has no host and is visible. Groups copy
    // their members and own the copies.
    virtual std::unique_ptr<CLabelObj> Clone() const = 0;

    // Identity and placement.
    int GetID() const { return m_id; }
    void SetID(int id);
    int GetPage() const { return m_page; }
    virtual void SetPage(int page) { m_page = page; }
    QPoint GetLabel() const { return m_cell; }
    void SetLabel(QPoint cell) { m_cell = cell; }
    int GetZ() const { return m_z; }
    void SetZ(int z) { m_z = z; }

    // Geometry.
    QPoint GetPosition() const { return m_origin; }
    QPoint GetOffset() const { return m_offset; }
    // An extra displacement added to the origin when the object is laid out (the "point setting").
    void SetOffset(QPoint offset) { m_offset = offset; }
    virtual void SetPosition(int x, int y, bool toDefaults = false);
    void MoveTo(int x, int y, bool toDefaults = false) { SetPosition(x, y, toDefaults); }
    virtual void SetBoundingBox(const TwRect& r, bool toDefaults = false);
    void SetRect(const TwRect& r, bool toDefaults = false) { SetBoundingBox(r, toDefaults); }
    // Points in label coordinates: 2 = a line's ends or a box's diagonal; 4 = the corners
    // (left,top), (left,bottom), (right,bottom), (right,top).
    virtual void SetOutline(const QPoint* pts, int n, bool toDefaults = false);
    // As SetOutline with the points relative to `origin`; false for a point count other than 2 or 4.
    virtual bool Create(const QPoint* pts, int n, QPoint origin);
    QSize GetSize() const { return m_size; }
    virtual void SetSize(int cx, int cy, bool toDefaults = false);
    float GetRotation() const { return m_rotation; }
    virtual void SetRotation(float deg, bool toDefaults = false);
    virtual bool CanRotate() const { return true; }
    virtual bool CanResize() const { return true; }

    // The rotated object's axis-aligned box (left <= right, top >= bottom).
    virtual TwRect GetBoundingBox(bool fromDefaults = false) const;
    // The rotation pivot.
    virtual void GetCenter(QPoint& out, bool fromDefaults = false) const;
    QPoint GetCenter() const;
    // The rotated outline as points and GDI path types; null buffers return the number of points.
    int GetOutline(QPoint* pts, quint8* types, int count) const;
    QPainterPath GetOutlinePath() const;
    // `pt` in drawing twips, `cellOffset` the drawing position of the object's cell.
    virtual bool HitTest(QPoint pt, QPoint cellOffset, int tolerance) const;

    // Layers and flags.
    int GetLayerID() const { return m_layer; }
    virtual void SetLayerID(int id, bool toDefaults = false);
    void SetLayer(int id, bool toDefaults = false) { SetLayerID(id, toDefaults); }
    bool IsAnnotation() const { return m_annotation; }
    virtual void SetAnnotation(bool on) { m_annotation = on; }
    // 0 single label, 1 all labels, 2 current row, 3 current column.
    int GetReplication() const { return m_replication; }
    virtual void SetReplication(int mode, bool toDefaults = false);
    bool GetHideAtPrint() const { return m_hideAtPrint; }
    virtual void SetHideAtPrint(bool on, bool toDefaults = false);
    // Runtime only: hidden objects are neither drawn nor hit.
    bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool on) { m_visible = on; }

    // Lays the object out for `text` as its data (null: its last data).
    virtual void Layout(const QString* text);
    // What a layout depends on besides the object's settings. A print run lays objects out for its
    // labels' data and its printer; it saves this first and puts it back at its end, so the screen and
    // later measuring never see a printed label's layout.
    struct LayoutState {
        bool hasData = false;
        QString data;
        int referenceDpi = 0; // 0: the kind has none
    };
    virtual LayoutState SaveLayoutState() const { return {}; }
    virtual void RestoreLayoutState(const LayoutState&) {}
    // A finished layout for one label's data. A print run checks a whole page before drawing it, so it
    // keeps each label's layout and hands it back for drawing instead of measuring the same text again.
    struct LaidOut {
        virtual ~LaidOut() = default;
    };
    virtual std::shared_ptr<const LaidOut> KeepLayout() const { return nullptr; }
    // Makes a kept layout of this object the current one (a layout of another kind is ignored).
    virtual void ReuseLayout(const LaidOut&) {}
    // Lays the object out for `text`, then draws it at origin + (xOffTw, yOffTw) twips at `zoom` on top
    // of the painter's transform (which carries the view's scroll offset). The painter is restored.
    virtual void Draw(QPainter& p, const RefDevice& ref, int xOffTw, int yOffTw, float zoom, const QString* text);

    // Drag and clipboard data: one tagged object of the engine stream, without its data source.
    QByteArray CacheGlobalData() const;
    QByteArray ToMimeData() const { return CacheGlobalData(); }
    // Reads the object format of `data` as outside input: only object classes are accepted, damaged
    // data gives null. Data objects come back bound to no source (-1).
    static std::unique_ptr<CLabelObj> CreateFromOleData(const QMimeData& data);
    static std::unique_ptr<CLabelObj> CreateFromClipData(const QByteArray& bytes);

    // The label holding the object (not owned, not copied, not written).
    CLabelObjHost* GetHost() const { return m_host; }
    void SetHost(CLabelObjHost* host) { m_host = host; }

    void Serialize(fw::Archive& ar) override;

protected:
    CLabelObj();
    CLabelObj(const CLabelObj& other);

    // The origin plus the offset: the point every frame is built from.
    QPoint EffectiveOrigin() const { return m_origin + m_offset; }
    void SetEffectiveOrigin(QPoint p) { m_origin = p - m_offset; }

    // The unrotated frame in label coordinates (normalised, y up).
    virtual TwRect GetFrame() const;
    // The rotation pivot; the effective origin unless the kind says otherwise.
    virtual QPointF GetPivot() const { return QPointF(EffectiveOrigin()); }
    // The unrotated outline as GDI path points; the frame's corners unless the kind says otherwise.
    virtual void GetFrameOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const;
    // The unrotated outline as a path.
    QPainterPath GetFrameOutlinePath() const;
    // The outline turned about the pivot by the rotation (unrounded).
    void GetRotatedOutline(std::vector<QPointF>& pts, std::vector<quint8>& types) const;
    // Fits the unrotated frame to `r` (normalised, y up).
    virtual void FitToRect(const TwRect& r);
    // Takes geometry from points in label coordinates (count 2 or 4).
    virtual void SetFromPoints(const QPoint* pts, int n);
    // Hit test on the unrotated frame with the point already turned back about the pivot.
    virtual bool HitFrame(QPointF p, int tolerance) const;
    // Paints the laid-out object in label twips (y up), the painter already turned about the pivot.
    // The base paints nothing.
    virtual void DrawObject(QPainter& p, const RefDevice& ref);

    // The CLabelObj part of another object (for the settings transfers of Create(old)).
    void CopyBaseFrom(const CLabelObj& other);

    static void AddCorners(const TwRect& r, std::vector<QPointF>& pts, std::vector<quint8>& types);
    static void AddEllipse(const QRectF& r, std::vector<QPointF>& pts, std::vector<quint8>& types);

    int m_id = 0;
    int m_page = -1;
    QPoint m_cell;
    QPoint m_origin;
    QPoint m_offset;
    QSize m_size;
    float m_rotation = 0.0f;
    int m_layer = 0;
    bool m_annotation = false;
    int m_replication = 0;
    bool m_hideAtPrint = false;
    int m_z = 0;

private:
    bool m_visible = true;
    CLabelObjHost* m_host = nullptr;
};
