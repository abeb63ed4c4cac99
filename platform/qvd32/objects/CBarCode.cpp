/*
 * Measures, stores and paints linear bar codes, straight or bent, and carries the settings that
 * other symbologies build on. Text passes through SymbolText to the derived class's Encode, and
 * Layout keeps the resulting pattern with its width in modules. The frame, the text height and
 * DrawSymbol read that kept state, so Layout has to come before them. Density is held in the unit
 * the user chose and converted to mils on demand, using m_refDpi, which Draw refreshes. Geometry
 * is in twips with y up; painting is in device pixels with y down.
 */
#include "qvd32/objects/CBarCode.h"

#include "qvd32/barcode/BarRenderer.h"
#include "qvd32/draw/DrawMapping.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

FW_IMPLEMENT_DYNAMIC(CBarCode, CText)

namespace {
constexpr double kTwipsPerMil = 1.44;
constexpr double kLineFactor = 1.15; // human-readable line height per em

// Colours go through the replication override so replicated copies paint in the label's colour.
QColor ToColour(Colour c) {
    return ReplicationTint::Paint(c);
}

// Spaces are left unpainted in replicated copies, or the bars would vanish into them.
bool IsTransparent(Colour c) {
    return (c & 0xFF000000u) != 0 || ReplicationTint::Active();
}
} // namespace

LogFont CBarCode::MakeDefaultHRFont() {
    LogFont f = CText::MakeDefaultFont();
    f.height = -160; // 8 pt
    return f;
}

// A virtual call made here would not reach the derived encoder, so the width starts from a
// placeholder count and the first layout replaces it.
CBarCode::CBarCode() {
    m_font = DEFAULT_HRFONT;
    m_justification = DEFAULT_HRALIGNMENT;
    m_leading = DEFAULT_HRSPACING;
    m_wordWrapDisabled = true;
    m_modules = 33; // a short symbol until the first layout
    m_linearModules = m_modules;
}

// The pattern itself is not copied, so the caller has to lay out afterwards. The module counts
// are, which lets the new object keep the old width when its own symbology cannot encode the text.
void CBarCode::CopyBarCodeFrom(const CBarCode& o) {
    density = o.density;
    densityFormat = o.densityFormat;
    height = o.height;
    anchor = o.anchor;
    barAdjust = o.barAdjust;
    spaceAdjust = o.spaceAdjust;
    barColor = o.barColor;
    spaceColor = o.spaceColor;
    printHR = o.printHR;
    hrBelow = o.hrBelow;
    hrSizeToFit = o.hrSizeToFit;
    shape = o.shape;
    radius = o.radius;
    startAngle = o.startAngle;
    endAngle = o.endAngle;
    preamble = o.preamble;
    postamble = o.postamble;
    m_modules = o.m_modules;
    m_linearModules = o.m_linearModules;
}

// A null source, or one that is not a text object, fails before anything is changed. The text is
// stored before Layout(nullptr), which encodes whatever m_lastText holds.
bool CBarCode::Create(const CLabelObj* old) {
    const auto* text = dynamic_cast<const CText*>(old);
    if (!text) return false;
    CopyBaseFrom(*text);
    CopyDataFrom(*text);
    CopyTextFrom(*text);
    if (const auto* bc = dynamic_cast<const CBarCode*>(old)) CopyBarCodeFrom(*bc);
    m_lastText = text->GetLayoutText();
    Layout(nullptr);
    return true;
}

void CBarCode::SetPreamble(const QString& v, bool toDefaults) {
    (toDefaults ? DEFAULT_PREAMBLE : preamble) = v.left(kMaxAmble);
}

void CBarCode::SetPostamble(const QString& v, bool toDefaults) {
    (toDefaults ? DEFAULT_POSTAMBLE : postamble) = v.left(kMaxAmble);
}

void CBarCode::SetBarHeight(int tw, bool toDefaults) {
    (toDefaults ? DEFAULT_HEIGHT : height) = std::max(tw, 0);
}

// The affixes are joined before the codes are replaced, so codes written in them are converted
// too. Fitting comes last and sees the final characters.
QString CBarCode::SymbolText(const QString& data) const {
    QString s = preamble + data + postamble;
    ReplaceAsciiCodes(s, GetSymbology() == kCode128);
    return s_autoFitData ? AutoFit(s) : s;
}

void CBarCode::GetPreviewText(QString& out) const {
    const barcode::BarPattern pat = Encode(SymbolText(m_lastText));
    out = pat.IsValid() ? pat.hrText : QString();
}

// Encodes the text without touching the kept layout; text that cannot be encoded is given the
// current module count.
int CBarCode::EstimateModules(const QString& data) const {
    const barcode::BarPattern pat = Encode(SymbolText(data));
    return pat.IsValid() ? CGeom::RoundToInt(pat.Modules()) : m_modules;
}

// Returns the width of a narrow element in mils. A symbology with a fixed width ignores both the
// value and the format.
double CBarCode::MilsFromDensity(double v, quint8 format, int dpi) const {
    if (FixedNarrowMils() > 0) return FixedNarrowMils();
    switch (format) {
    case kDotsPerNarrow:
        // 3 dots at 300 dpi are 10 mils.
        return dpi > 0 ? v * 1000.0 / dpi : 0.0;
    case kCharsPerInch: {
        const double m = ModulesPerChar();
        // Characters an inch times modules a character gives modules an inch: 10 characters of 11
        // modules come to 110, or 9.09 mils each.
        return v > 0 && m > 0 ? 1000.0 / (v * m) : 0.0;
    }
    case kPercent:
        return v / 100.0 * NominalMils();
    case kApproxInches:
        // The value is the length of the bars in inches, quiet zones excluded, so longer data
        // makes narrower bars: 2 inches over 100 modules is 20 mils.
        return v * 1000.0 / std::max(m_linearModules, 1.0);
    default:
        return v;
    }
}

// The inverse of MilsFromDensity, format by format. It does not look at the fixed width, so
// SetNarrowWidth tests that first.
double CBarCode::DensityFromMils(double mils, quint8 format, int dpi) const {
    switch (format) {
    case kDotsPerNarrow:
        return mils * dpi / 1000.0;
    case kCharsPerInch: {
        const double m = ModulesPerChar();
        // A width of zero would mean endless characters an inch, so the upper limit stands for it.
        return mils > 0 && m > 0 ? 1000.0 / (mils * m) : kMaxDensity;
    }
    case kPercent:
        return mils / NominalMils() * 100.0;
    case kApproxInches:
        return mils * std::max(m_linearModules, 1.0) / 1000.0;
    default:
        return mils;
    }
}

double CBarCode::NarrowWidth() const {
    return MilsFromDensity(density, densityFormat, m_refDpi) * kTwipsPerMil;
}

// The width is stored in the current format, not in twips: 14.4 twips are 10 mils, which become 3
// when the format is dots at 300 dpi.
void CBarCode::SetNarrowWidth(double tw) {
    if (FixedNarrowMils() > 0) return;
    density = std::clamp(DensityFromMils(tw / kTwipsPerMil, densityFormat, m_refDpi), 0.0, kMaxDensity);
}

// Grouped digits set between and beside the guards need a straight symbol with its text below; in
// other cases the plain text line is used.
bool CBarCode::RetailHR() const {
    return shape == kLinear && printHR && hrBelow && !m_pattern.hrGroups.empty();
}

// Digits printed beside the bars need room even when quiet zones are off. The two share the same
// space, so the larger counts: a quiet zone of 7 and text reaching 9 modules reserve 9.
double CBarCode::SideModules(bool right) const {
    double q = s_quietZone ? (right ? m_pattern.quietRight : m_pattern.quietLeft) : 0.0;
    if (RetailHR()) q = std::max(q, right ? m_pattern.hrRight : m_pattern.hrLeft);
    return q;
}

double CBarCode::QuietModules() const {
    return SideModules(false) + SideModules(true);
}

int CBarCode::GetSymbolWidth() const {
    // The unrounded module count is used here. At 14.4 twips a module, 95 modules with 18 at the
    // sides give 1627 twips.
    return CGeom::RoundToInt(NarrowWidth() * (std::max(m_linearModules, 1.0) + QuietModules()));
}

// An em of 160 twips makes a line of 184; with a leading of 20 the text takes 204, or 388 when a
// second line is printed above the bars.
int CBarCode::LinearHRHeight() const {
    if (!printHR) return 0;
    const int line = CGeom::RoundToInt(EmHeight() * kLineFactor);
    return m_leading + line + (m_pattern.hrAbove.isEmpty() ? 0 : line);
}

int CBarCode::GetHRHeight() const {
    return shape == kLinear ? LinearHRHeight() : 0; // bent symbols print no human-readable line
}

// Distance from the left edge to the point the origin stands for. Values other than 1 and 2 mean
// the left edge.
int CBarCode::AnchorOffset(int width) const {
    switch (anchor) {
    case 1:
        return CGeom::RoundToInt(width / 2.0);
    case 2:
        return width;
    default:
        return 0;
    }
}

TwRect CBarCode::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    int w = GetSymbolWidth(), h = DrawnBarHeight() + GetHRHeight();
    if (shape == kCircular) {
        // The diameter spans the inner radius and the bars on both sides: a radius of 500 and bars
        // of 300 give 1600.
        w = h = 2 * (radius + DrawnBarHeight());
    } else if (shape == kRectangular) {
        // Each side holds the straight symbol, with the radius and the bar height added at both
        // ends: 1000 + 2 * 100 + 2 * 300 = 1800.
        w = h = w + 2 * radius + 2 * DrawnBarHeight();
    }
    const int left = o.x() - AnchorOffset(w);
    return TwRect{left, o.y(), left + w, o.y() - h};
}

// The text keeps its height and the bars take the rest, down to 0. Dividing the width by bars and
// side modules together is the reverse of GetSymbolWidth, and the origin is then moved so that the
// anchor falls on the new rectangle.
void CBarCode::FitLinear(const TwRect& r) {
    height = std::max(0, r.Height() - LinearHRHeight());
    SetNarrowWidth(double(r.Width()) / (std::max(m_linearModules, 1.0) + QuietModules()));
    SetEffectiveOrigin(QPoint(r.left + AnchorOffset(r.Width()), r.top));
}

void CBarCode::FitToRect(const TwRect& r) {
    if (shape == kLinear) {
        FitLinear(r);
        return;
    }
    // A bent symbol keeps its size; it moves to the rectangle's top-left.
    const int w = GetFrame().Width();
    SetEffectiveOrigin(QPoint(r.left + AnchorOffset(w), r.top));
}

void CBarCode::SetFromPoints(const QPoint* pts, int n) {
    // Bar codes are placed by the top-left; their size comes from the data and density.
    const QPoint a = pts[0], b = pts[n == 4 ? 2 : 1];
    const TwRect r = TwRect{a.x(), a.y(), b.x(), b.y()}.NormalizedYUp();
    SetEffectiveOrigin(QPoint(r.left + AnchorOffset(GetSymbolWidth()), r.top));
}

void CBarCode::SetSize(int cx, int cy, bool toDefaults) {
    CLabelObj::SetSize(cx, cy, toDefaults);
    if (toDefaults) return;
    // The size is that of the straight symbol (a bent one is bent from it).
    const QPoint o = EffectiveOrigin();
    // The left edge is worked out from the old width before FitLinear changes it. It therefore
    // stays put while the right edge moves, and the origin of a centred or right-anchored symbol
    // shifts.
    const int left = o.x() - AnchorOffset(GetSymbolWidth());
    FitLinear(TwRect{left, o.y(), left + std::abs(cx), o.y() - std::abs(cy)});
}

void CBarCode::Layout(const QString* text) {
    // The flag is good for one call: it is cleared here even when the text turns out to differ and
    // has to be encoded.
    const bool reused = std::exchange(m_reusedLayout, false);
    if (reused && (!text || *text == m_lastText)) return;
    if (text) m_lastText = *text;
    barcode::BarPattern pat = Encode(SymbolText(m_lastText));
    if (pat.IsValid()) {
        // The fractional width serves the geometry, and the rounded one serves callers that want a
        // count. Both are at least 1 so that neither gives a zero divisor or an empty symbol.
        m_linearModules = std::max(pat.Modules(), 1.0);
        m_modules = std::max(1, CGeom::RoundToInt(m_linearModules));
    }
    m_pattern = std::move(pat); // an invalid symbol keeps the last valid size
}

// The order of these calls is the stored format, and both directions share it. Numbers outside
// their range are clamped or replaced while loading. Nothing is laid out at the end, because a
// derived class may still have fields to read that its encoder needs.
void CBarCode::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CText::Serialize(ar);
    XferClamped(ar, density, 0.0, kMaxDensity);
    XferEnum<quint8>(ar, densityFormat, 0, 4, kMils);
    XferClamped(ar, height, 0, 1 << 24);
    XferEnum<quint8>(ar, anchor, 0, 3, 0);
    Xfer(ar, barAdjust);
    Xfer(ar, spaceAdjust);
    Xfer(ar, barColor);
    Xfer(ar, spaceColor);
    Xfer(ar, printHR);
    Xfer(ar, hrBelow);
    Xfer(ar, hrSizeToFit);
    XferEnum<quint8>(ar, shape, 0, 2, kLinear);
    Xfer(ar, radius);
    Xfer(ar, startAngle);
    Xfer(ar, endAngle);
    Xfer(ar, preamble);
    Xfer(ar, postamble);
    if (ar.IsLoading()) {
        // A NaN or infinite angle would spread through the arc calculation, so it becomes 0.
        if (!std::isfinite(startAngle)) startAngle = 0;
        if (!std::isfinite(endAngle)) endAngle = 0;
        preamble.truncate(kMaxAmble);
        postamble.truncate(kMaxAmble);
    }
}

// Reports why text is refused: 5 for empty input, 4 when fitting leaves nothing, otherwise the
// encoder's own code. The order matters, as the first two would both reach the encoder as empty
// text. On success err is 0.
bool CBarCode::CheckSymbolText(const QString& raw, const QString& fitted, int& err) const {
    if (raw.isEmpty()) {
        err = 5;
        return false;
    }
    if (fitted.isEmpty()) {
        err = 4;
        return false;
    }
    const barcode::BarPattern pat = Encode(fitted);
    if (!pat.IsValid()) {
        err = pat.error;
        return false;
    }
    err = 0;
    return true;
}

// The data is tested by itself, without preamble and postamble. The hint is filled in whether or
// not the text passes.
bool CBarCode::CheckData(const QString& text, int& err, int& hint) const {
    hint = HintCode();
    QString raw = text;
    ReplaceAsciiCodes(raw, GetSymbology() == kCode128);
    return CheckSymbolText(raw, s_autoFitData ? AutoFit(raw) : raw, err);
}

CBarCode::PrintedResolution CBarCode::GetPrintedResolution(const QString& text, int dpi) const {
    PrintedResolution r;
    if (dpi <= 0) return r;
    const barcode::BarPattern pat = Encode(SymbolText(text));
    // The density is converted with the dpi passed in, not m_refDpi: 10 mils at 203 dpi are 2.03
    // exact dots.
    const double exactDots = MilsFromDensity(density, densityFormat, dpi) * dpi / 1000.0;
    if (!pat.IsValid()) {
        // Without a valid pattern there are no elements to compare, so just the width is reported
        // and withinMargin keeps its initial value.
        r.narrowMm = barcode::NarrowPixels(exactDots, true) * 25.4 / dpi;
        return r;
    }
    const barcode::PrintCheck c =
        barcode::CheckPrinted(pat.elements, exactDots, barAdjust, spaceAdjust, s_barMarginOfError);
    r.narrowMm = c.narrowDots * 25.4 / dpi;
    r.withinMargin = c.withinMargin;
    return r;
}

// Expresses one narrow width in several units: 10 mils at 300 dpi are 3 dots and, with 11 modules
// a character, 9.09 characters an inch. With convert set, the reference density is translated into
// the bar code's own format and returned; the bar code's density is left alone. The three outputs
// are zeroed first, so a null bar code yields zeros.
double CBarCode::CalcDensities(const RefDevice& dc, CBarCode* bc, const QString& text, int dpi, double& cpi,
                               double& dots, double& mils, double refDensity, quint8 refFormat, bool convert) {
    cpi = dots = mils = 0;
    if (!bc) return 0;
    const int d = dpi > 0 ? dpi : dc.dpiX;
    // This has to come first, since a density given as a total length depends on the module count
    // of this text. It also leaves the text in the object as its last layout.
    bc->Layout(&text);
    const double x = convert ? bc->MilsFromDensity(refDensity, refFormat, d)
                             : bc->MilsFromDensity(bc->density, bc->densityFormat, d);
    mils = x;
    dots = x * d / 1000.0;
    const double m = bc->ModulesPerChar();
    cpi = m > 0 && x > 0 ? 1000.0 / (x * m) : 0.0;
    return convert ? bc->DensityFromMils(x, bc->densityFormat, d) : bc->density;
}

void CBarCode::Draw(QPainter& p, const RefDevice& ref, int xOffTw, int yOffTw, float zoom, const QString* text) {
    // Two resolutions are in play: the reference device's sets the bar width for densities in
    // dots, while the painter's device sets the pixel scale below.
    m_refDpi = ref.dpiX > 0 ? ref.dpiX : kReferenceDpi;
    Layout(text);
    const QPaintDevice* dev = p.device();
    const int dpiX = dev ? dev->logicalDpiX() : ref.dpiX;
    const int dpiY = dev ? dev->logicalDpiY() : ref.dpiY;
    const double pxX = zoom * dpiX / 1440.0, pxY = zoom * dpiY / 1440.0;
    const QPoint o = EffectiveOrigin() + QPoint(xOffTw, yOffTw);
    // The origin is rounded to whole twips and then to a whole pixel, so that bars placed on whole
    // pixels stay sharp. The y value is negated because the device axis points down.
    const QPointF originPx(std::round(CGeom::RoundToInt(o.x() * zoom) * dpiX / 1440.0),
                           std::round(-CGeom::RoundToInt(o.y() * zoom) * dpiY / 1440.0));
    p.save();
    p.translate(originPx);
    // QPainter turns clockwise for positive angles, hence the minus sign for a counterclockwise
    // rotation.
    if (m_rotation != 0.0f) p.rotate(-m_rotation);
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawSymbol(p, ref, pxX, pxY, ref.printer, dpiX);
    p.restore();
}

void CBarCode::DrawInvalid(QPainter& p, const QRectF& box) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    // The font is a quarter of the box height, held between 8 and 14 pixels: a box of 40 gets 10,
    // one of 200 gets 14.
    QFont f = barcode::FontFromLogFont(m_font, std::max(8.0, std::min(box.height() / 4, 14.0)));
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("Invalid data"));
    p.restore();
}

void CBarCode::FillHRBackground(QPainter& p, const QRectF& box) const {
    if (IsTransparent(m_bkColor) || box.isEmpty()) return;
    p.fillRect(box, ToColour(m_bkColor));
}

void CBarCode::PaintHRRun(QPainter& p, const QFont& font, const QString& text, QPointF baseline) const {
    if (text.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    // The same effects as a text object: shadow first, then the glyphs, then their outline.
    if (m_shadow >= 1 && m_shadow <= 8 && !DrawMapping::IsTransparent(m_shadowColor)) {
        // Directions 1 to 8 run clockwise from straight up, so 3 is right and 5 is down. Index 0
        // just fills the unused slot.
        static const int kDx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
        static const int kDy[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
        // The offset grows with the font, 3 pixels at 48, and stays at least 1 so that a small
        // font still shows a shadow.
        const double step = std::max(1.0, font.pixelSize() / 16.0);
        p.setPen(ToColour(m_shadowColor));
        p.drawText(baseline + QPointF(kDx[m_shadow] * step, kDy[m_shadow] * step), text);
    }
    if (!DrawMapping::IsTransparent(m_fillColor)) {
        p.setPen(ToColour(m_fillColor));
        p.drawText(baseline, text);
    }
    if (m_useOutline && !DrawMapping::IsTransparent(m_color)) {
        QPainterPath path;
        path.addText(baseline, font, text);
        QPen pen(ToColour(m_color));
        pen.setWidthF(std::max(1.0, font.pixelSize() / 40.0));
        p.strokePath(path, pen);
    }
    p.restore();
}

void CBarCode::DrawHRText(QPainter& p, const QString& text, const QRectF& box, double pxPerTwY, bool fitWidth) const {
    if (text.isEmpty() || box.width() <= 0) return;
    QFont font = barcode::FontFromLogFont(m_font, EmHeight() * pxPerTwY);
    QFontMetricsF fm(font);
    double w = fm.horizontalAdvance(text);
    if (fitWidth && w > 0) {
        // Scales in either direction: a 20-pixel font whose text is 200 wide becomes 10 pixels in
        // a box of 100. The width is then measured again, because whole-pixel sizes rarely fit
        // exactly.
        font.setPixelSize(std::max(1, int(font.pixelSize() * box.width() / w)));
        fm = QFontMetricsF(font);
        w = fm.horizontalAdvance(text);
    }
    // Centres the ascent and descent together: in a box of 30 with ascent 15 and descent 5 the
    // baseline lies 20 below the top.
    const double baseline = box.top() + (box.height() + fm.ascent() - fm.descent()) / 2;
    if (m_justification == kFull && text.size() > 1 && w < box.width()) {
        // The free space is shared among the gaps between characters: 20 spare pixels over 5
        // characters add 5 to each gap. Text as wide as the box or wider falls through to the
        // plain run and starts at the left.
        const double extra = (box.width() - w) / double(text.size() - 1);
        double x = box.left();
        for (QChar c : text) {
            PaintHRRun(p, font, QString(c), QPointF(x, baseline));
            x += fm.horizontalAdvance(c) + extra;
        }
    } else {
        double x = box.left();
        if (m_justification == kCentre) x += (box.width() - w) / 2;
        if (m_justification == kRight) x += box.width() - w;
        PaintHRRun(p, font, text, QPointF(x, baseline));
    }
}

// Expects one entry in edges for each module boundary, which is one more than the number of
// modules. All groups are drawn at a common size, each centred over its own modules.
void CBarCode::DrawRetailText(QPainter& p, const std::vector<double>& edges, double narrowPx, double belowTop,
                              double aboveTop, double line, double pxPerTwY) const {
    const std::vector<barcode::HRGroup>& groups = m_pattern.hrGroups;
    // Module position to device x along the bars as drawn (whole dots included); outside the bars the
    // narrow width continues.
    const double modules = double(edges.size()) - 1.0;
    auto moduleX = [&](double m) {
        if (m <= 0) return edges.front() + m * narrowPx;
        if (m >= modules) return edges.back() + (m - modules) * narrowPx;
        const auto i = std::size_t(m);
        // A fractional position is interpolated within its module: 2.5 with edges 10, 12, 14, 17
        // gives 14 + 0.5 * 3 = 15.5.
        return edges[i] + (m - double(i)) * (edges[i + 1] - edges[i]);
    };
    // One size for all groups: the object's font, made smaller where a group would reach the guards
    // (and as large as the groups allow when sized to fit).
    QFont font = barcode::FontFromLogFont(m_font, EmHeight() * pxPerTwY);
    // The huge start value means no limit has been found yet; a start of 1 lets the font shrink
    // but not grow.
    double scale = hrSizeToFit ? 1e9 : 1.0;
    for (const barcode::HRGroup& g : groups) {
        // One narrow width is held back so that digits do not touch the neighbouring guards.
        const double room = (moduleX(g.to) - moduleX(g.from)) - narrowPx;
        const double w = QFontMetricsF(font).horizontalAdvance(g.text);
        if (w > 0 && room > 0) scale = std::min(scale, room / w);
    }
    if (scale > 1e8) scale = 1.0;
    // Growth is also bounded by the line height, or short groups would spill over the bars.
    if (hrSizeToFit) scale = std::min(scale, line / std::max(1.0, QFontMetricsF(font).height()));
    font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    const QFontMetricsF fm(font);
    for (const barcode::HRGroup& g : groups) {
        const double x0 = moduleX(g.from), x1 = moduleX(g.to);
        const double top = g.above ? aboveTop : belowTop;
        const double baseline = top + (line + fm.ascent() - fm.descent()) / 2;
        const double w = fm.horizontalAdvance(g.text);
        PaintHRRun(p, font, g.text, QPointF(std::round((x0 + x1 - w) / 2), baseline));
    }
}

void CBarCode::DrawSymbol(QPainter& p, const RefDevice&, double pxX, double pxY, bool printer, int) {
    const TwRect f = GetFrame();
    const QPoint o = EffectiveOrigin();
    // The painter's zero point is the anchor, so a centred symbol 1000 twips wide starts 500 twips
    // to its left.
    const double left = std::round((f.left - o.x()) * pxX);
    const QRectF frame(left, 0, std::round(f.Width() * pxX), std::round(f.Height() * pxY));
    if (!m_pattern.IsValid()) {
        if (!printer) DrawInvalid(p, frame);
        return;
    }
    const barcode::BarPattern& pat = m_pattern;
    const double exactPx = NarrowWidth() * pxX;
    const double narrowPx = barcode::NarrowPixels(exactPx, printer);
    const std::vector<double> widths = barcode::ElementPixels(pat.elements, exactPx, printer, barAdjust, spaceAdjust);
    // The width as drawn can differ from the frame once elements are rounded to whole dots. Text
    // boxes, side margins and fills further down follow this sum so that they line up with the
    // bars.
    double barsPx = 0;
    for (double w : widths)
        barsPx += w;
    const double barH = std::round(DrawnBarHeight() * pxY);
    const QColor barColour = ToColour(barColor);
    const bool fillSpace = !IsTransparent(spaceColor);

    if (shape == kCircular) {
        const double side = frame.width();
        if (fillSpace) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(Qt::NoPen);
            p.setBrush(ToColour(spaceColor));
            p.drawEllipse(QRectF(left, 0, side, side));
            p.restore();
        }
        barcode::DrawBarsOnArc(p, pat.elements, left + side / 2, side / 2, radius * pxX, barH, startAngle, endAngle,
                               barColour);
        return;
    }
    if (shape == kRectangular) {
        const double side = frame.width();
        if (fillSpace) p.fillRect(frame, ToColour(spaceColor));
        // The square left inside the four rows of bars. Placing each row at -inner / 2 - barH puts
        // its outer edge on the frame, and turning the painter about the centre repeats it on the
        // other sides.
        const double inner = side - 2 * barH;
        for (int k = 0; k < 4; ++k) {
            p.save();
            p.translate(left + side / 2, side / 2);
            p.rotate(90.0 * k);
            barcode::DrawBars(p, pat.elements, widths, std::round(-barsPx / 2), std::round(-inner / 2 - barH), barH,
                              narrowPx, barColour);
            p.restore();
        }
        return;
    }

    const double line = std::round(EmHeight() * kLineFactor * pxY);
    const bool hr = printHR && !pat.hrText.isEmpty();
    const bool retail = RetailHR();
    const double aboveLine = (printHR && !pat.hrAbove.isEmpty()) ? line : 0.0;
    // The part of the text height that belongs to the main line, leading included. The line above
    // the bars is taken off because it has a place of its own.
    const double hrBand = GetHRHeight() > 0 ? std::round(GetHRHeight() * pxY) - aboveLine : 0.0;
    // From the top down the order is the upper line, then the main text if it is not below, then
    // the bars.
    const double barsTop = aboveLine + (hrBelow ? 0.0 : hrBand);
    const double quietL = std::round(SideModules(false) * narrowPx);
    const double quietR = std::round(SideModules(true) * narrowPx);
    const double lead = std::round(m_leading * pxY);
    const double hrTop = hrBelow ? barsTop + barH + lead : aboveLine;
    double descent = 0;
    for (const auto& e : pat.elements)
        descent = std::max(descent, e.descent);
    // Guards reach below the normal bar height, and the space fill has to cover that part as well.
    const double descentPx = std::round(descent * narrowPx);
    const double symbolW = quietL + barsPx + quietR;
    if (fillSpace) p.fillRect(QRectF(left, barsTop, symbolW, barH + descentPx), ToColour(spaceColor));
    // The text's background lies under the bars: descending guards stay visible across it.
    if (aboveLine > 0) FillHRBackground(p, QRectF(left + quietL, 0, barsPx, aboveLine));
    if (retail) {
        FillHRBackground(p, QRectF(left, hrTop, symbolW, line));
    } else if (hr) {
        FillHRBackground(p, QRectF(left + quietL, hrTop, barsPx, line));
    }
    // Left edges of every module along the bars as drawn.
    std::vector<double> edges;
    if (retail) {
        edges.reserve(std::size_t(pat.Modules()) + 2);
        double x = left + quietL;
        edges.push_back(x);
        for (std::size_t i = 0; i < pat.elements.size(); ++i) {
            // Each drawn element is split evenly into its modules: one of 3 modules, 6 pixels wide
            // and starting at 10, adds edges at 12, 14 and 16.
            const int n = std::max(1, CGeom::RoundToInt(pat.elements[i].width));
            for (int k = 1; k <= n; ++k)
                edges.push_back(x + widths[i] * k / n);
            x += widths[i];
        }
    }
    if (retail && std::any_of(pat.hrGroups.begin(), pat.hrGroups.end(), [](const auto& g) { return g.above; })) {
        // Supplement digits sit above the supplement, whose bars start below them.
        std::vector<barcode::BarElement> shortened = pat.elements;
        // The drop is a fraction of the bar height, capped at half so that bars remain: a line of
        // 20 and a leading of 5 over bars of 100 give 0.25.
        const double drop = barH > 0 ? std::min(0.5, (line + lead) / barH) : 0.0;
        double x = 0;
        for (barcode::BarElement& e : shortened) {
            // Both x and the group limits are in modules here. The small tolerance keeps an
            // element that starts on the limit inside the group after repeated additions.
            for (const barcode::HRGroup& g : pat.hrGroups)
                if (g.above && x >= g.from - 1e-9 && x < g.to) e.top = std::max(e.top, drop);
            x += e.width;
        }
        barcode::DrawBars(p, shortened, widths, left + quietL, barsTop, barH, narrowPx, barColour);
    } else {
        barcode::DrawBars(p, pat.elements, widths, left + quietL, barsTop, barH, narrowPx, barColour);
    }
    if (pat.bearerWidth > 0) {
        // The bearer bars run across the side margins too and are at least one pixel thick; a
        // framed symbol gets the two uprights as well.
        const double bw = std::max(1.0, std::round(pat.bearerWidth * narrowPx));
        p.fillRect(QRectF(left, barsTop, symbolW, bw), barColour);
        p.fillRect(QRectF(left, barsTop + barH - bw, symbolW, bw), barColour);
        if (pat.bearerFrame) {
            p.fillRect(QRectF(left, barsTop, bw, barH), barColour);
            p.fillRect(QRectF(left + symbolW - bw, barsTop, bw, barH), barColour);
        }
    }
    if (aboveLine > 0) DrawHRText(p, pat.hrAbove, QRectF(left + quietL, 0, barsPx, aboveLine), pxY, false);
    if (retail) {
        DrawRetailText(p, edges, narrowPx, hrTop, barsTop, line, pxY);
    } else if (hr) {
        DrawHRText(p, pat.hrText, QRectF(left + quietL, hrTop, barsPx, line), pxY, hrSizeToFit != 0);
    }
}

CLabelObj::LayoutState CBarCode::SaveLayoutState() const {
    LayoutState state = CText::SaveLayoutState();
    state.referenceDpi = m_refDpi;
    return state;
}

// The resolution is put back along with the rest because a width given in dots depends on it; a
// stored value of zero leaves the current one in place.
void CBarCode::RestoreLayoutState(const LayoutState& state) {
    if (state.referenceDpi > 0) m_refDpi = state.referenceDpi;
    CText::RestoreLayoutState(state);
}

// The copy holds the text beside the pattern, so that Layout can later tell whether the pattern
// still applies.
std::shared_ptr<const CLabelObj::LaidOut> CBarCode::KeepLayout() const {
    auto kept = std::make_shared<BarLaidOut>();
    kept->text = m_lastText;
    kept->pattern = m_pattern;
    kept->linearModules = m_linearModules;
    kept->modules = m_modules;
    return kept;
}

// Puts a kept layout back and lets the next Layout skip the encoder if the text is the same. The
// text is the sole thing compared, so the settings that affect encoding have to match those in
// force when it was kept. A layout of another kind is ignored.
void CBarCode::ReuseLayout(const LaidOut& kept) {
    const auto* bars = dynamic_cast<const BarLaidOut*>(&kept);
    if (!bars) return;
    m_lastText = bars->text;
    m_pattern = bars->pattern;
    m_linearModules = bars->linearModules;
    m_modules = bars->modules;
    m_reusedLayout = true;
}
