#include "qvd32/objects/CBarCode.h"

#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <cmath>

FW_IMPLEMENT_DYNAMIC(CBarCode, CText)

namespace {
constexpr double kTwipsPerMil = 1.44;
constexpr int kModulesPerChar = 11;
} // namespace

LogFont CBarCode::MakeDefaultHRFont() {
    LogFont f = CText::MakeDefaultFont();
    f.height = -160; // 8 pt
    return f;
}

CBarCode::CBarCode() {
    m_font = DEFAULT_HRFONT;
    m_justification = DEFAULT_HRALIGNMENT;
    m_leading = DEFAULT_HRSPACING;
    m_wordWrapDisabled = true;
    m_modules = CBarCode::EstimateModules(QString());
}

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
}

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

int CBarCode::EstimateModules(const QString& data) const {
    const int chars = std::max<int>(int(data.size()), 1);
    return (chars + 2) * kModulesPerChar;
}

double CBarCode::NarrowWidth() const {
    const int modules = std::max(m_modules, 1);
    switch (densityFormat) {
    case kDotsPerNarrow:
        return density * 1440.0 / kReferenceDpi;
    case kCharsPerInch:
        return density > 0 ? 1440.0 / (density * kModulesPerChar) : 0.0;
    case kPercent:
        return density / 100.0 * 10.0 * kTwipsPerMil;
    case kApproxInches:
        return density * 1440.0 / modules;
    default:
        return density * kTwipsPerMil;
    }
}

void CBarCode::SetNarrowWidth(double tw) {
    const int modules = std::max(m_modules, 1);
    double d = 0;
    switch (densityFormat) {
    case kDotsPerNarrow:
        d = tw * kReferenceDpi / 1440.0;
        break;
    case kCharsPerInch:
        d = tw > 0 ? 1440.0 / (tw * kModulesPerChar) : kMaxDensity;
        break;
    case kPercent:
        d = tw / (10.0 * kTwipsPerMil) * 100.0;
        break;
    case kApproxInches:
        d = tw * modules / 1440.0;
        break;
    default:
        d = tw / kTwipsPerMil;
        break;
    }
    density = std::clamp(d, 0.0, kMaxDensity);
}

int CBarCode::GetSymbolWidth() const {
    return CGeom::RoundToInt(NarrowWidth() * std::max(m_modules, 1));
}

int CBarCode::GetHRHeight() const {
    if (!printHR) return 0;
    return m_leading + CGeom::RoundToInt(EmHeight() * 1.15);
}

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
    const int w = GetSymbolWidth();
    const int left = o.x() - AnchorOffset(w);
    return TwRect{left, o.y(), left + w, o.y() - height - GetHRHeight()};
}

void CBarCode::FitToRect(const TwRect& r) {
    height = std::max(0, r.Height() - GetHRHeight());
    SetNarrowWidth(double(r.Width()) / std::max(m_modules, 1));
    SetEffectiveOrigin(QPoint(r.left + AnchorOffset(r.Width()), r.top));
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
    const TwRect f = GetFrame();
    FitToRect(TwRect{f.left, f.top, f.left + std::abs(cx), f.top - std::abs(cy)});
}

void CBarCode::Layout(const QString* text) {
    if (text) m_lastText = *text;
    m_modules = EstimateModules(preamble + m_lastText + postamble);
}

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
        if (!std::isfinite(startAngle)) startAngle = 0;
        if (!std::isfinite(endAngle)) endAngle = 0;
        preamble.truncate(kMaxAmble);
        postamble.truncate(kMaxAmble);
        m_modules = EstimateModules(m_lastText);
    }
}

// Placeholders until the encoder is in: every text is valid and every printer resolution suffices.
bool CBarCode::CheckData(const QString&, int& err, int& hint) const {
    err = 0;
    hint = 0;
    return true;
}

CBarCode::PrintedResolution CBarCode::GetPrintedResolution(const QString&, int) const {
    return {};
}
