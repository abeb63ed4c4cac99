/*
 * Keeps a picture's embedded bytes, box and crop in step and draws the result. SetImage and the
 * Create overloads bring pictures in through Embed, which also resets the crop. The box is stored
 * as an anchor point and a size with negative height; GetFrame turns these into edges and
 * FitToRect does the reverse. The crop methods work out the whole picture's box through
 * UncroppedBox and then fit the frame to the wanted part. Layout merely records the data text, and
 * DrawObject later chooses between the file it names and the embedded picture, so Layout has to
 * come first.
 */
#include "qvd32/objects/CImage.h"

#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/CLabelObjHost.h"
#include "qvd32/objects/ObjectStream.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

FW_IMPLEMENT_SERIAL(CImage, CDataObject, objstream::kSchema)

namespace {

// 256 MiB, or 268,435,456 bytes; a larger file is refused before its content is read.
constexpr qint64 kMaxPictureFile = qint64(256) << 20;

// A twip is 1/1440 inch. At 96 dpi a pixel is 15 twips, so 200 pixels give 3000; 600 pixels at
// 11811 dots per metre (about 300 dpi) give 2880.
QSize TwipsOfImage(const QImage& image) {
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
    return QSize(CGeom::RoundToInt(image.width() * 1440.0 / dpiX), CGeom::RoundToInt(image.height() * 1440.0 / dpiY));
}

// An empty result means that encoding failed; callers test for it before they change the object.
QByteArray EncodePng(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt maps quality 0 to the strongest compression and high qualities to the fastest.
    writer.setQuality(CImage::USE_MAXPICCOMPRESSION ? 0 : 90);
    if (!writer.write(image)) return {};
    return out;
}

// A picture file read for one label's data: a raster image or an SVG document.
struct LoadedPicture {
    QImage raster;
    QByteArray svg;
    bool IsNull() const { return raster.isNull() && svg.isEmpty(); }
};

LoadedPicture LoadPictureFile(const QString& path) {
    LoadedPicture out;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFile) return out;
    const QByteArray bytes = file.readAll();
    // Trimmed so that leading white space does not hide the opening tag.
    const QByteArray head = bytes.left(256).trimmed();
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) || head.startsWith("<?xml") ||
        head.startsWith("<svg")) {
        // Data that looks like SVG but does not parse falls through to the raster reader, which
        // goes by the content.
        if (QSvgRenderer(bytes).isValid()) {
            out.svg = bytes;
            return out;
        }
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    out.raster = reader.read();
    return out;
}

} // namespace

// The defaults are read at construction, so changing them later does not affect existing objects.
CImage::CImage()
    : m_anchor(DEFAULT_ANCHORPOINT), m_drawProportional(DEFAULT_DRAWPROPORTIONAL), m_fillColor(DEFAULT_FILLCOLOR) {}

std::unique_ptr<CLabelObj> CImage::Clone() const {
    return std::unique_ptr<CLabelObj>(new CImage(*this));
}

// If the picture cannot be loaded the result is false, but the geometry from the corners is
// already set.
bool CImage::Create(const QPoint* corners, int n, QPoint origin, const QString& path) {
    if (!CLabelObj::Create(corners, n, origin)) return false;
    if (path.isEmpty()) return true;
    return SetImage(this, path);
}

void CImage::Embed(quint8 kind, QByteArray data, const QString& path) {
    m_embeddedKind = kind;
    m_embedded = std::move(data);
    m_path = path;
    // The fractions referred to the picture being replaced, so the new one starts uncropped.
    m_cropped = false;
    m_crop = QRectF(0, 0, 1, 1);
}

bool CImage::Create(const QImage& image) {
    if (image.isNull()) return false;
    QByteArray png = EncodePng(image);
    if (png.isEmpty()) return false;
    Embed(kPNG, std::move(png), QString());
    const QSize s = TwipsOfImage(image);
    // The top-left corner is put at (0, 0) and y points up: 200 by 100 pixels at 96 dpi give right
    // 3000 and bottom -1500.
    FitToRect(TwRect{0, 0, s.width(), -s.height()}.NormalizedYUp());
    return true;
}

bool CImage::Create(const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return false;
    Embed(kSVG, svg, QString());
    const QSize px = renderer.defaultSize();
    // 15 twips per unit of the SVG's default size corresponds to 96 units per inch.
    FitToRect(TwRect{0, 0, px.width() * 15, -px.height() * 15}.NormalizedYUp());
    return true;
}

// The object is not touched until Embed, so each failure before that keeps the old picture, path
// and crop.
bool CImage::SetImage(CImage* obj, const QString& path) {
    if (!obj) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFile) return false;
    const QByteArray bytes = file.readAll();
    quint8 kind = kNone;
    QByteArray data;
    QSize natural;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) || bytes.trimmed().startsWith("<?xml") ||
        bytes.trimmed().startsWith("<svg")) {
        QSvgRenderer renderer(bytes);
        if (renderer.isValid()) {
            kind = kSVG;
            data = bytes;
            natural = renderer.defaultSize() * 15;
        }
    }
    if (kind == kNone) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        if (image.isNull()) return false;
        // Raster files of any readable format are stored as PNG, the format the decoding code here
        // asks for.
        data = EncodePng(image);
        if (data.isEmpty()) return false;
        kind = kPNG;
        natural = TwipsOfImage(image);
    }
    const bool hadSize = obj->m_size.width() != 0 && obj->m_size.height() != 0;
    obj->Embed(kind, std::move(data), path);
    if (!hadSize || obj->m_drawActualSize) {
        // Frame and anchor must be taken before m_size changes, because GetFrame derives the edges
        // from the size.
        const TwRect f = obj->GetFrame();
        const QPoint anchor = obj->AnchorOf(f, obj->m_anchor);
        obj->m_size = QSize(natural.width(), -natural.height());
        // Keep the anchor point where it was.
        obj->SetEffectiveOrigin(anchor);
    }
    return true;
}

// Measures the whole picture and ignores the crop. The default QSize returned when nothing decodes
// counts as empty, which is what SetDrawActualSize tests.
QSize CImage::GetNaturalSize() const {
    if (m_embeddedKind == kSVG) return QSvgRenderer(m_embedded).defaultSize() * 15;
    if (m_embeddedKind == kPNG) {
        QImage image;
        if (image.loadFromData(m_embedded, "png")) return TwipsOfImage(image);
    }
    return {};
}

void CImage::SetDrawActualSize(bool on) {
    // The flag is set even when there is no picture to measure; a later SetImage then applies the
    // natural size.
    m_drawActualSize = on;
    if (!on) return;
    const QSize natural = GetNaturalSize();
    if (natural.isEmpty()) return;
    QSize shown = natural;
    // A crop shows part of the picture, so the box shrinks with it: 3000 by 1500 twips with crop
    // width 0.5 and height 0.4 becomes 1500 by 600.
    if (m_cropped)
        shown = QSize(CGeom::RoundToInt(natural.width() * m_crop.width()),
                      CGeom::RoundToInt(natural.height() * m_crop.height()));
    const QPoint anchor = AnchorOf(GetFrame(), m_anchor);
    m_size = QSize(shown.width(), -shown.height());
    SetEffectiveOrigin(anchor);
}

// With toDefaults the shared default changes and this object keeps its own value; SetFillColor
// works the same way.
void CImage::SetDrawProportional(bool on, bool toDefaults) {
    (toDefaults ? DEFAULT_DRAWPROPORTIONAL : m_drawProportional) = on;
}

void CImage::SetFillColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_FILLCOLOR : m_fillColor) = c;
}

QPoint CImage::AnchorOf(const TwRect& f, int anchor) const {
    switch (anchor) {
    case kLeftBottom:
        return QPoint(f.left, f.bottom);
    case kLeftTop:
        return QPoint(f.left, f.top);
    case kRightBottom:
        return QPoint(f.right, f.bottom);
    case kRightTop:
        return QPoint(f.right, f.top);
    default:
        // Uses the same rounding as GetFrame so that a round trip does not drift: origin x 10 and
        // width 3 give left 10 - 2 = 8, and the centre is again 8 + 2 = 10.
        return QPoint(f.left + CGeom::RoundToInt(f.Width() / 2.0), f.bottom + CGeom::RoundToInt(f.Height() / 2.0));
    }
}

void CImage::SetAnchorPoint(int anchor) {
    if (anchor < kCentre || anchor > kRightTop) anchor = kCentre;
    // The frame must be read under the old anchor. A 3000 by 1500 box centred on (1500, 750) has
    // left 0 and top 1500, so changing to kLeftTop moves the origin to (0, 1500) and the picture
    // stays put.
    const TwRect f = GetFrame();
    m_anchor = anchor;
    SetEffectiveOrigin(AnchorOf(f, anchor));
}

TwRect CImage::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    // The height is stored negative, hence the absolute values.
    const int w = std::abs(m_size.width()), h = std::abs(m_size.height());
    int left = o.x(), bottom = o.y();
    switch (m_anchor) {
    case kLeftBottom:
        break;
    case kLeftTop:
        bottom = o.y() - h;
        break;
    case kRightBottom:
        left = o.x() - w;
        break;
    case kRightTop:
        left = o.x() - w, bottom = o.y() - h;
        break;
    default:
        left = o.x() - CGeom::RoundToInt(w / 2.0);
        bottom = o.y() - CGeom::RoundToInt(h / 2.0);
        break;
    }
    return TwRect{left, bottom + h, left + w, bottom};
}

// Inverse of GetFrame: the two switches must agree for each anchor, or setting a frame would move
// the box.
void CImage::FitToRect(const TwRect& r) {
    m_size = QSize(r.Width(), -r.Height());
    // The anchor point of a box of this size, placed so that the frame is r.
    const int w = r.Width(), h = r.Height();
    QPoint o;
    switch (m_anchor) {
    case kLeftBottom:
        o = QPoint(r.left, r.bottom);
        break;
    case kLeftTop:
        o = QPoint(r.left, r.top);
        break;
    case kRightBottom:
        o = QPoint(r.right, r.bottom);
        break;
    case kRightTop:
        o = QPoint(r.right, r.top);
        break;
    default:
        o = QPoint(r.left + CGeom::RoundToInt(w / 2.0), r.bottom + CGeom::RoundToInt(h / 2.0));
        break;
    }
    SetEffectiveOrigin(o);
}

QRectF CImage::UncroppedBox() const {
    const TwRect f = GetFrame();
    // An empty crop would divide by zero below, so the frame itself is returned.
    if (!m_cropped || m_crop.width() <= 0 || m_crop.height() <= 0)
        return QRectF(f.left, f.bottom, f.Width(), f.Height()); // y-up box: (left, bottom, w, h)
    // Frame left 100, top 1000, 500 by 300 with crop (0.25, 0.5, 0.5, 0.5) gives a whole picture
    // of 1000 by 600 with left -150 and top 1300. The crop's y runs down from the top edge, so it
    // is added to reach the picture's top.
    const double fw = f.Width() / m_crop.width();
    const double fh = f.Height() / m_crop.height();
    const double left = f.left - m_crop.x() * fw;
    const double top = f.top + m_crop.y() * fh;
    return QRectF(left, top - fh, fw, fh);
}

void CImage::SetCropped(bool on) {
    if (on == m_cropped) return;
    // Has to be computed before the flag flips, since UncroppedBox depends on it.
    const QRectF full = UncroppedBox();
    m_cropped = on;
    if (!on) {
        // In this y-up box bottom() is the upper edge, so it goes into the rectangle's top.
        FitToRect(TwRect{CGeom::RoundToInt(full.left()), CGeom::RoundToInt(full.bottom()),
                         CGeom::RoundToInt(full.right()), CGeom::RoundToInt(full.top())});
        return;
    }
    const double left = full.left() + m_crop.x() * full.width();
    const double top = full.bottom() - m_crop.y() * full.height();
    FitToRect(TwRect{CGeom::RoundToInt(left), CGeom::RoundToInt(top),
                     CGeom::RoundToInt(left + m_crop.width() * full.width()),
                     CGeom::RoundToInt(top - m_crop.height() * full.height())});
}

bool CImage::SetCropRect(const TwRect& rIn) {
    const TwRect r = rIn.NormalizedYUp();
    if (r.Width() <= 0 || r.Height() <= 0) return false;
    const QRectF full = UncroppedBox(); // y-up: top() is the bottom edge, bottom() the top edge
    if (full.width() <= 0 || full.height() <= 0) return false;
    // The request is cut to the picture, so the stored fractions stay within 0 to 1.
    const double left = std::max<double>(r.left, full.left());
    const double right = std::min<double>(r.right, full.right());
    const double bottom = std::max<double>(r.bottom, full.top());
    const double top = std::min<double>(r.top, full.bottom());
    if (right <= left || top <= bottom) return false;
    // Measured against the whole picture, so repeated crops do not compound. In a box of 3000 by
    // 1500 at (0, 0), left 600, top 1200, right 4000, bottom 300 is cut to right 3000 and gives
    // (0.2, 0.2, 0.8, 0.6).
    m_crop = QRectF((left - full.left()) / full.width(), (full.bottom() - top) / full.height(),
                    (right - left) / full.width(), (top - bottom) / full.height());
    m_cropped = true;
    FitToRect(
        TwRect{CGeom::RoundToInt(left), CGeom::RoundToInt(top), CGeom::RoundToInt(right), CGeom::RoundToInt(bottom)});
    return true;
}

void CImage::Serialize(fw::Archive& ar) {
    using namespace objstream;
    // The sequence of calls is the stream layout for both reading and writing, so fields cannot be
    // reordered without breaking stored labels.
    CDataObject::Serialize(ar);
    XferEnum(ar, m_anchor, 0, 4, 0);
    XferFlag(ar, m_drawProportional);
    XferFlag(ar, m_drawActualSize);
    Xfer(ar, m_fillColor);
    XferFlag(ar, m_cropped);
    // QRectF returns its parts by value, so they pass through locals and are put back afterwards.
    double x = m_crop.x(), y = m_crop.y(), w = m_crop.width(), h = m_crop.height();
    XferClamped(ar, x, 0.0, 1.0);
    XferClamped(ar, y, 0.0, 1.0);
    XferClamped(ar, w, 0.0, 1.0);
    XferClamped(ar, h, 0.0, 1.0);
    m_crop = QRectF(x, y, w, h);
    Xfer(ar, m_path);
    XferEnum<quint8>(ar, m_embeddedKind, 0, 2, kNone);
    XferBlob(ar, m_embedded);
    // Bytes without a kind could not be decoded, so they are dropped.
    if (ar.IsLoading() && m_embeddedKind == kNone) m_embedded.clear();
}

// The picture of this object (text empty or its own path) is readable when its embedded copy decodes; another
// path is readable when the file it resolves to loads.
bool CImage::IsPictureReadable(const QString* text) const {
    if (!text || text->isEmpty() || *text == m_path) {
        if (m_embeddedKind == kSVG) return QSvgRenderer(m_embedded).isValid();
        if (m_embeddedKind == kPNG) return !QImage::fromData(m_embedded, "png").isNull();
        return false;
    }
    // Without a host the text is used as the path as it stands. The file is really decoded, not
    // just checked for existence.
    return !LoadPictureFile(GetHost() ? GetHost()->ResolvePath(*text) : *text).IsNull();
}

void CImage::Layout(const QString* text) {
    // Null keeps the text of the previous layout, while an empty text switches back to the
    // embedded picture.
    if (text) m_layoutText = *text;
}

void CImage::DrawObject(QPainter& p, const RefDevice& ref) {
    const TwRect f = GetFrame();
    const QRectF box(0, 0, f.Width(), f.Height());
    p.translate(f.left, f.top);
    p.scale(1, -1); // y down from the box's top-left corner
    if (!DrawMapping::IsTransparent(m_fillColor)) {
        p.setRenderHint(QPainter::Antialiasing, m_rotation != 0.0f);
        // An unrotated fill is snapped and drawn without antialiasing to keep its edges sharp; a
        // rotated one needs smoothing instead.
        p.fillRect(m_rotation == 0.0f ? DrawMapping::Snap(p, box) : box, ReplicationTint::Paint(m_fillColor));
    }
    LoadedPicture pic;
    bool cropped = false;
    // A picture named by the data is read from its file on each draw; the decoded cache below
    // serves embedded PNG data alone.
    if (!m_layoutText.isEmpty() && m_layoutText != m_path) {
        pic = LoadPictureFile(GetHost() ? GetHost()->ResolvePath(m_layoutText) : m_layoutText);
    } else if (m_embeddedKind == kSVG) {
        pic.svg = m_embedded;
    } else if (m_embeddedKind == kPNG) {
        // Comparing address and size is enough: m_decodedFrom shares the buffer and keeps it
        // alive, so other data cannot take over that address.
        if (m_decoded.isNull() || m_decodedFrom.constData() != m_embedded.constData() ||
            m_decodedFrom.size() != m_embedded.size()) {
            m_decoded = QImage::fromData(m_embedded, "png");
            m_decodedFrom = m_embedded;
        }
        pic.raster = m_decoded;
        // The crop fractions belong to the embedded raster picture, so a file named by the data is
        // shown whole.
        cropped = m_cropped;
    }
    if (pic.IsNull()) {
        // The placeholder is for the screen; a printed label gets at most the fill.
        if (ref.printer) return;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        QPen pen(QColor(0x80, 0x80, 0x80));
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawRect(box);
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.bottomLeft(), box.topRight());
        p.restore();
        return;
    }
    QSvgRenderer renderer;
    QSizeF natural;
    if (!pic.svg.isEmpty()) {
        renderer.load(pic.svg);
        natural = renderer.defaultSize();
    } else {
        natural = pic.raster.size();
    }
    QRectF source(QPointF(0, 0), natural);
    // Fractions become source pixels: a 400 by 200 picture with crop (0.25, 0.5, 0.5, 0.5) uses
    // the 200 by 100 area at (100, 100).
    if (cropped && m_crop.width() > 0 && m_crop.height() > 0)
        source = QRectF(m_crop.x() * natural.width(), m_crop.y() * natural.height(), m_crop.width() * natural.width(),
                        m_crop.height() * natural.height());
    QRectF target = box;
    if (m_drawProportional && !m_drawActualSize && source.width() > 0 && source.height() > 0) {
        // The smaller ratio makes both sides fit. A 200 by 200 source in a 3000 by 1500 box gets
        // min(15, 7.5) = 7.5, so it is drawn 1500 by 1500, centred 750 from the left.
        const double s = std::min(box.width() / source.width(), box.height() / source.height());
        const QSizeF size(source.width() * s, source.height() * s);
        target = QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                        size.height());
    }
    // Enlarged pictures keep crisp pixels (logos, scanned codes); reduced ones are smoothed.
    const QRectF devTarget = p.combinedTransform().mapRect(target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, devTarget.width() < source.width());
    if (!pic.svg.isEmpty()) {
        if (!ReplicationTint::Active()) {
            renderer.render(&p, target);
            return;
        }
        // Tinting needs pixels: the drawing at the target's device size.
        const QRectF dev = p.combinedTransform().mapRect(target);
        // The limits keep the image at least one pixel in each direction, so that it can be
        // painted on, and bound its memory when the zoom is high.
        const QSize px(std::clamp(int(std::ceil(dev.width())), 1, 4096),
                       std::clamp(int(std::ceil(dev.height())), 1, 4096));
        QImage image(px, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content, so it is cleared before painting.
        image.fill(Qt::transparent);
        QPainter ip(&image);
        renderer.render(&ip);
        ip.end();
        p.drawImage(target, ReplicationTint::Tint(image));
        return;
    }
    p.drawImage(target, ReplicationTint::Tint(pic.raster), source);
}

// The data text is enough to restore a layout, since DrawObject works out the picture from it.
CLabelObj::LayoutState CImage::SaveLayoutState() const {
    LayoutState state;
    state.hasData = true;
    state.data = m_layoutText;
    return state;
}

void CImage::RestoreLayoutState(const LayoutState& state) {
    if (state.hasData) Layout(&state.data);
}
