#pragma once
// A picture (kind 0x0500). It embeds the picture it shows (PNG for raster pictures, SVG for vector
// ones) with the path it came from; its source's data text can name another picture per label. The
// origin is the box's anchor point (0 centre, 1 left-bottom, 2 left-top, 3 right-bottom, 4 right-top),
// which is also the rotation pivot. A crop is kept as fractions of the whole picture.

#include "qvd32/objects/CDataObject.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

class CImage : public CDataObject {
    FW_DECLARE_SERIAL(CImage)

public:
    enum Anchor { kCentre = 0, kLeftBottom = 1, kLeftTop = 2, kRightBottom = 3, kRightTop = 4 };
    enum Embedded : quint8 { kNone = 0, kPNG = 1, kSVG = 2 };

    static inline bool DEFAULT_DRAWPROPORTIONAL = false;
    static inline Colour DEFAULT_FILLCOLOR = COLOR_TRANSPARENT;
    static inline int DEFAULT_ANCHORPOINT = kCentre;
    // Embedded raster pictures are stored with the highest PNG compression when set.
    static inline bool USE_MAXPICCOMPRESSION = false;

    CImage();
    CImage(const CImage&) = default;
    quint16 GetKind() const override { return kKindPicture; }
    std::unique_ptr<CLabelObj> Clone() const override;

    using CLabelObj::Create;
    // Geometry from the corners, then the picture file (an empty path leaves no picture).
    bool Create(const QPoint* corners, int n, QPoint origin, const QString& path);
    // Embeds a picture at its natural size (from its resolution; 96 dpi when it has none).
    bool Create(const QImage& image);
    bool Create(const QByteArray& svg);
    // Loads the picture file into the object; false (old picture kept) when it cannot be read. The
    // size is kept unless the object has none.
    static bool SetImage(CImage* obj, const QString& path);
    // Whether the picture for `text` as the data (null: the object's own) can be drawn: the file the
    // path names is readable, or the path is unchanged and a picture is embedded.
    virtual bool IsPictureReadable(const QString* text) const;
    bool SetImage(const QString& path) { return SetImage(this, path); }

    QString GetPath() const { return m_path; }
    // Records where the embedded picture came from (the picture is not reloaded).
    void SetPath(const QString& path) { m_path = path; }
    quint8 GetEmbeddedKind() const { return m_embeddedKind; }
    const QByteArray& GetEmbeddedData() const { return m_embedded; }
    // The picture's physical size in twips (empty when there is none).
    QSize GetNaturalSize() const;

    bool GetDrawActualSize() const { return m_drawActualSize; }
    // Switching on sets the box to the picture's physical size.
    void SetDrawActualSize(bool on);
    bool GetDrawProportional() const { return m_drawProportional; }
    void SetDrawProportional(bool on, bool toDefaults = false);
    Colour GetFillColor() const { return m_fillColor; }
    void SetFillColor(Colour c, bool toDefaults = false);
    int GetAnchorPoint() const { return m_anchor; }
    // Keeps the picture in place: the origin moves to the new anchor point of the same box.
    void SetAnchorPoint(int anchor);

    bool IsCroppable() const { return m_embeddedKind == kPNG; }
    bool IsCropped() const { return m_cropped; }
    QRectF GetCropFractions() const { return m_crop; }
    // Off: the box grows back to the whole picture at the current scale; on: the stored crop again.
    void SetCropped(bool on);
    // Crops to r (label coordinates) within the picture's uncropped box; false for a degenerate r or
    // one that misses the picture.
    bool SetCropRect(const TwRect& r);

    void Serialize(fw::Archive& ar) override;

protected:
    TwRect GetFrame() const override;
    void FitToRect(const TwRect& r) override;
    // Fill, then the picture of the last layout's data (stretched, proportional or at actual size,
    // cropped); a grey box with a cross on screen when there is none.
    void DrawObject(QPainter& p, const RefDevice& ref) override;
    void Layout(const QString* text) override;
    LayoutState SaveLayoutState() const override;
    void RestoreLayoutState(const LayoutState& state) override;

private:
    void Embed(quint8 kind, QByteArray data, const QString& path);
    // The whole picture's box for the current frame and crop (the frame when not cropped).
    QRectF UncroppedBox() const;
    QPoint AnchorOf(const TwRect& frame, int anchor) const;

    int m_anchor = kCentre;
    bool m_drawProportional = false;
    bool m_drawActualSize = false;
    Colour m_fillColor = 0;
    bool m_cropped = false;
    QRectF m_crop{0, 0, 1, 1}; // x, y from the picture's top-left, as fractions
    QString m_path;
    quint8 m_embeddedKind = kNone;
    QByteArray m_embedded;

    // Runtime: the data text of the last layout and the decoded embedded picture (kept with the bytes
    // it came from, so a changed picture is decoded again).
    QString m_layoutText;
    mutable QByteArray m_decodedFrom;
    mutable QImage m_decoded;
};
