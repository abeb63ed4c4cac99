#include "qvd32/objects/CText.h"

#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <QStringList>
#include <cmath>

FW_IMPLEMENT_SERIAL(CText, CDataObject, objstream::kSchema)

LogFont CText::MakeDefaultFont() {
    LogFont f;
    f.height = -240; // 12 pt em height
    f.weight = 400;
    f.faceName = QStringLiteral("Arial");
    return f;
}

CText::CText()
    : m_font(DEFAULT_FONT), m_justification(DEFAULT_ALIGNMENT), m_leading(DEFAULT_LEADING), m_spacing(DEFAULT_SPACING),
      m_charSpacing(DEFAULT_CHARSPACING), m_wordWrapWidth(DEFAULT_WORDWRAPWIDTH),
      m_wordWrapDisabled(DEFAULT_WORDWRAPDISABLED), m_color(DEFAULT_COLOR), m_fillColor(DEFAULT_FILLCOLOR),
      m_bkColor(DEFAULT_BKCOLOR), m_shadowColor(DEFAULT_SHADOWCOLOR), m_useOutline(DEFAULT_USEOUTLINE),
      m_shadow(DEFAULT_SHADOW) {}

std::unique_ptr<CLabelObj> CText::Clone() const {
    return std::unique_ptr<CLabelObj>(new CText(*this));
}

void CText::CopyTextFrom(const CText& o) {
    m_font = o.m_font;
    m_justification = o.m_justification;
    m_leading = o.m_leading;
    m_spacing = o.m_spacing;
    m_charSpacing = o.m_charSpacing;
    m_wordWrapWidth = o.m_wordWrapWidth;
    m_wordWrapDisabled = o.m_wordWrapDisabled;
    m_sizeFromOutline = o.m_sizeFromOutline;
    m_color = o.m_color;
    m_fillColor = o.m_fillColor;
    m_bkColor = o.m_bkColor;
    m_shadowColor = o.m_shadowColor;
    m_useOutline = o.m_useOutline;
    m_shadow = o.m_shadow;
}

bool CText::Create(const CLabelObj* prototype) {
    const auto* text = dynamic_cast<const CText*>(prototype);
    if (!text) return false;
    CopyTextFrom(*text);
    return true;
}

void CText::SetFont(const LogFont& font, bool toDefaults) {
    LogFont f = font;
    f.faceName.truncate(LogFont::kMaxFaceLength);
    (toDefaults ? DefaultFont() : m_font) = f;
}

void CText::SetLeading(int tw, bool toDefaults) {
    (toDefaults ? DefaultLeading() : m_leading) = tw;
}

void CText::SetSpacing(quint8 mode, bool toDefaults) {
    (toDefaults ? DEFAULT_SPACING : m_spacing) = mode > 2 ? 0 : mode;
}

void CText::SetCharSpacing(int tw, bool toDefaults) {
    (toDefaults ? DEFAULT_CHARSPACING : m_charSpacing) = std::max(tw, 0);
}

void CText::SetJustification(quint8 j, bool toDefaults) {
    if (j > kFull) j = kLeft;
    if (toDefaults) {
        DefaultAlignment() = j;
        return;
    }
    const int before = AnchorShift(m_wordWrapDisabled, m_justification);
    m_justification = j;
    ShiftOriginAlongBaseline(AnchorShift(m_wordWrapDisabled, m_justification) - before);
}

void CText::SetWordWrapWidth(int tw, bool toDefaults) {
    (toDefaults ? DEFAULT_WORDWRAPWIDTH : m_wordWrapWidth) = std::max(tw, 0);
}

void CText::SetWordWrapDisabled(bool on, bool toDefaults) {
    if (toDefaults) {
        DEFAULT_WORDWRAPDISABLED = on;
        return;
    }
    const int before = AnchorShift(m_wordWrapDisabled, m_justification);
    m_wordWrapDisabled = on;
    ShiftOriginAlongBaseline(AnchorShift(m_wordWrapDisabled, m_justification) - before);
}

void CText::SetColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_COLOR : m_color) = c;
}

void CText::SetFillColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_FILLCOLOR : m_fillColor) = c;
}

void CText::SetBkColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_BKCOLOR : m_bkColor) = c;
}

void CText::SetShadowColor(Colour c, bool toDefaults) {
    (toDefaults ? DEFAULT_SHADOWCOLOR : m_shadowColor) = c;
}

void CText::SetUseOutline(bool on, bool toDefaults) {
    (toDefaults ? DEFAULT_USEOUTLINE : m_useOutline) = on;
}

void CText::SetShadow(quint8 dir, bool toDefaults) {
    (toDefaults ? DEFAULT_SHADOW : m_shadow) = dir > 8 ? 0 : dir;
}

void CText::SetSize(int cx, int cy, bool toDefaults) {
    CLabelObj::SetSize(cx, cy, toDefaults);
    if (!toDefaults) m_wordWrapWidth = std::abs(cx);
}

double CText::EmHeight() const {
    if (m_font.height < 0) return -double(m_font.height);
    if (m_font.height > 0) return m_font.height * 0.85; // a cell height includes the internal leading
    return 240.0;
}

double CText::AverageCharWidth() const {
    double w = m_font.width > 0 ? m_font.width : EmHeight() * 0.5;
    if (m_spacing == 1) w += m_charSpacing;
    if (m_spacing == 2) w = std::max(1.0, w - m_charSpacing);
    return w;
}

int CText::LinePitch() const {
    return m_leading > 0 ? m_leading : CGeom::RoundToInt(EmHeight() * 1.15);
}

int CText::AnchorShift(bool wrapDisabled, quint8 justification) const {
    if (!wrapDisabled) return 0;
    switch (justification) {
    case kCentre:
    case kFull:
        return CGeom::RoundToInt(m_wordWrapWidth / 2.0);
    case kRight:
        return m_wordWrapWidth;
    default:
        return 0;
    }
}

void CText::ShiftOriginAlongBaseline(int dx) {
    if (dx == 0) return;
    QPoint d(dx, 0);
    CGeom::Rotate(m_rotation, QPoint(0, 0), d);
    m_origin += d;
}

TwRect CText::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    const int left = o.x() - AnchorShift(m_wordWrapDisabled, m_justification);
    return TwRect{left, o.y(), left + m_wordWrapWidth, o.y() - TextHeight()};
}

void CText::FitToRect(const TwRect& r) {
    m_wordWrapWidth = r.Width();
    SetEffectiveOrigin(QPoint(r.left + AnchorShift(m_wordWrapDisabled, m_justification), r.top));
}

void CText::SetFromPoints(const QPoint* pts, int n) {
    const QPoint a = pts[0], b = pts[n == 4 ? 2 : 1];
    const TwRect r = TwRect{a.x(), a.y(), b.x(), b.y()}.NormalizedYUp();
    if (m_sizeFromOutline) {
        FitToRect(r);
        return;
    }
    SetEffectiveOrigin(QPoint(r.left + AnchorShift(m_wordWrapDisabled, m_justification), r.top));
}

void CText::Layout(const QString* text) {
    if (text) m_lastText = *text;
    const QStringList lines = QString(m_lastText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    const double charWidth = AverageCharWidth();
    int count = 0;
    double widest = 0;
    for (const QString& line : lines) {
        const double width = line.size() * charWidth;
        widest = std::max(widest, width);
        if (!m_wordWrapDisabled && m_wordWrapWidth > 0 && width > m_wordWrapWidth)
            count += int(std::ceil(width / m_wordWrapWidth));
        else
            ++count;
    }
    m_layoutLines = std::max(count, 1);
    if (m_wordWrapDisabled) {
        // The box follows the longest line; the anchor (origin) stays where it is.
        m_wordWrapWidth = CGeom::RoundToInt(widest);
    }
}

void CText::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CDataObject::Serialize(ar);
    m_font.Serialize(ar);
    XferEnum<quint8>(ar, m_justification, 0, 3, 0);
    Xfer(ar, m_leading);
    XferEnum<quint8>(ar, m_spacing, 0, 2, 0);
    XferClamped(ar, m_charSpacing, 0, 1 << 20);
    XferClamped(ar, m_wordWrapWidth, 0, 1 << 24);
    XferFlag(ar, m_wordWrapDisabled);
    XferFlag(ar, m_sizeFromOutline);
    Xfer(ar, m_color);
    Xfer(ar, m_fillColor);
    Xfer(ar, m_bkColor);
    Xfer(ar, m_shadowColor);
    XferFlag(ar, m_useOutline);
    XferEnum<quint8>(ar, m_shadow, 0, 8, 0);
}
