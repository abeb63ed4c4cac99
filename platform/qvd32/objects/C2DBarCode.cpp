/*
 * Gives matrix and vector symbols their size, placement, comment and painting. Layout encodes the
 * text into m_pattern and records the module counts that GetFrame and FitToRect work from, so it
 * has to run before either. The module size itself belongs to the derived class, reached through
 * ModuleSizeTwips and FitModules. DrawSymbol paints the pattern kept by the last Layout and leaves
 * room for the comment above or below it.
 */
#include "qvd32/objects/C2DBarCode.h"

#include "qvd32/barcode/BarRenderer.h"
#include "qvd32/draw/ReplicationTint.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

#include <QPainter>

#include <cmath>

FW_IMPLEMENT_DYNAMIC(C2DBarCode, CBarCode)

namespace {
// The single-precision value of 2.54 that the pages' conversions use.
constexpr double kMilFactor = 2.5399999618530273;
} // namespace

int C2DBarCode::MilsToModuleUnits(double mils) {
    return CGeom::RoundToInt(mils * kMilFactor);
}

// Whole mils are coarser than the stored unit: 50 gives 19.7 and 51 gives 20.1, so both come back
// as 20.
int C2DBarCode::ModuleUnitsToMils(double units) {
    return CGeom::RoundToInt(units / kMilFactor);
}

// No layout happens here, because the encoder and the size estimate belong to the derived class
// and cannot be reached until its own constructor runs.
C2DBarCode::C2DBarCode() {
    printHR = 0;
}

bool C2DBarCode::Create(const CLabelObj* old) {
    if (!CBarCode::Create(old)) return false;
    if (const auto* other = dynamic_cast<const C2DBarCode*>(old)) {
        comment = other->comment;
        commentBelow = other->commentBelow;
        flags = other->flags;
    }
    // The base has already laid the text out once, before the flags were copied; encoding again
    // shows the new values to an encoder that reads them.
    Layout(nullptr);
    return true;
}

void C2DBarCode::SetComment(const QString& text, bool toDefaults) {
    // A limit of zero or less means the text is kept whole.
    const int max = MaxCommentLength();
    (toDefaults ? DEFAULT_COMMENT : comment) = max > 0 ? text.left(max) : text;
}

void C2DBarCode::SetCommentBelow(int below, bool toDefaults) {
    (toDefaults ? DEFAULT_COMMENTBELOW : commentBelow) = below;
}

int C2DBarCode::CommentHeight() const {
    return comment.isEmpty() ? 0 : CGeom::RoundToInt(EmHeight() * 1.15);
}

// The quiet zone comes from the module width on both axes. With modules of 28.9 twips, 19 columns
// and no quiet zone the width is 549 twips. The y axis points up, so the bottom is the origin
// minus the height.
TwRect C2DBarCode::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    const QSizeF module = ModuleSizeTwips();
    const double quiet = 2 * QuietZoneTwips();
    const int w = CGeom::RoundToInt(module.width() * m_symbolModules.width() + quiet);
    const int h = CGeom::RoundToInt(module.height() * m_symbolModules.height() + quiet) + CommentHeight();
    return TwRect{o.x(), o.y(), o.x() + w, o.y() - h};
}

void C2DBarCode::FitToRect(const TwRect& r) {
    // The quiet zone scales with the module width: the symbol gets cols / (cols + 2q) of the width.
    const double q = QuietZoneModules();
    const double cols = m_symbolModules.width();
    const double moduleW = r.Width() / (cols + 2 * q);
    // The comment keeps its height and the symbol gets the rest; a rectangle too short for both
    // yields 0 instead of a negative height.
    const double symbolH = std::max(0.0, r.Height() - CommentHeight() - 2 * q * moduleW);
    FitModules(QSizeF(moduleW * cols, symbolH));
    SetEffectiveOrigin(QPoint(r.left, r.top));
}

void C2DBarCode::SetFromPoints(const QPoint* pts, int n) {
    const QPoint a = pts[0], b = pts[n == 4 ? 2 : 1];
    const TwRect r = TwRect{a.x(), a.y(), b.x(), b.y()}.NormalizedYUp();
    SetEffectiveOrigin(QPoint(r.left, r.top));
}

void C2DBarCode::SetSize(int cx, int cy, bool toDefaults) {
    CLabelObj::SetSize(cx, cy, toDefaults);
    if (toDefaults || !CanResize()) return;
    const QPoint o = EffectiveOrigin();
    FitToRect(TwRect{o.x(), o.y(), o.x() + std::abs(cx), o.y() - std::abs(cy)});
}

void C2DBarCode::Layout(const QString* text) {
    if (text) m_lastText = *text;
    m_pattern = Encode(SymbolText(m_lastText));
    // A vector pattern leaves m_symbolModules as it was. A failed encode takes the estimate just
    // while the size is still the initial 1 by 1; later failures keep the last size, so the frame
    // does not jump.
    if (m_pattern.IsValid() && !m_pattern.IsVector())
        m_symbolModules = QSize(std::max(m_pattern.cols, 1), std::max(m_pattern.rows, 1));
    else if (!m_pattern.IsValid() && m_symbolModules == QSize(1, 1)) {
        const QSize m = EstimateSymbolModules(m_lastText);
        m_symbolModules = QSize(std::max(m.width(), 1), std::max(m.height(), 1));
    }
}

CBarCode::PrintedResolution C2DBarCode::GetPrintedResolution(const QString&, int dpi) const {
    PrintedResolution r;
    if (dpi <= 0) return r;
    const double exact = ModuleSizeTwips().width() / 1440.0 * dpi;
    const double dots = barcode::NarrowPixels(exact, true);
    r.narrowMm = dots * 25.4 / dpi;
    // The margin is relative to the exact width: 4.08 dots drawn as 4 are off by 0.08. The tiny
    // constant absorbs floating-point error at the limit.
    r.withinMargin = std::abs(dots - exact) <= GetBarMarginOfError() * exact + 1e-9;
    return r;
}

void C2DBarCode::DrawSymbol(QPainter& p, const RefDevice&, double pxX, double pxY, bool printer, int) {
    const TwRect f = GetFrame();
    const QRectF frame(0, 0, std::round(f.Width() * pxX), std::round(f.Height() * pxY));
    if (!m_pattern.IsValid()) {
        if (!printer) DrawInvalid(p, frame);
        return;
    }
    const double commentPx = std::round(CommentHeight() * pxY);
    const double symbolTop = commentBelow ? 0.0 : commentPx;
    double symbolW = frame.width(), symbolH = frame.height() - commentPx;
    const QColor bar = ReplicationTint::Paint(barColor);
    const QColor space = ReplicationTint::Paint(spaceColor);
    const bool fillSpace = (spaceColor & 0xFF000000u) == 0 && !ReplicationTint::Active();
    if (m_pattern.IsVector()) {
        // MaxiCode: 25.4 mm wide, centred in its fixed frame, which leaves more than a module blank
        // around it.
        if (fillSpace) p.fillRect(QRectF(0, symbolTop, symbolW, symbolH), space);
        const double width = 1440.0 * pxX;
        const double scale = m_pattern.vectorWidth > 0 ? width / m_pattern.vectorWidth : 1.0;
        const double left = (frame.width() - width) / 2;
        const double top = symbolTop + (symbolH - m_pattern.vectorHeight * scale) / 2;
        barcode::DrawVector(p, m_pattern, left, top, scale, bar, fillSpace ? space : QColor(Qt::white));
    } else {
        const QSizeF module = ModuleSizeTwips();
        const double modW = barcode::NarrowPixels(module.width() * pxX, printer);
        const double modH = barcode::NarrowPixels(module.height() * pxY, printer);
        // The quiet zone is whole modules of the module width as drawn, so the margin a reader needs
        // survives the rounding to printer dots; the space fill covers it even where whole dots make
        // the symbol a little larger than its frame.
        const double q = QuietZoneModules();
        // Multiplying by pxY / pxX gives the vertical margin the same physical size: 8 dots across
        // at 203 dpi become 16 down at 406 dpi.
        const double quietX = q * modW, quietY = std::round(q * modW * pxY / pxX);
        symbolW = std::max(symbolW, 2 * quietX + m_pattern.cols * modW);
        symbolH = std::max(symbolH, 2 * quietY + m_pattern.rows * modH);
        if (fillSpace) p.fillRect(QRectF(0, symbolTop, symbolW, symbolH), space);
        barcode::DrawMatrix(p, m_pattern, quietX, symbolTop + quietY, modW, modH, bar);
    }
    if (commentPx > 0) {
        // symbolH may have grown past the frame, so a comment below starts at the bottom edge as
        // drawn.
        const double top = commentBelow ? symbolH : 0.0;
        DrawHRText(p, comment, QRectF(0, top, symbolW, commentPx), pxY, false);
    }
}

void C2DBarCode::Serialize(fw::Archive& ar) {
    using namespace objstream;
    CBarCode::Serialize(ar);
    Xfer(ar, comment);
    Xfer(ar, commentBelow);
    Xfer(ar, flags);
    if (ar.IsLoading()) {
        const int max = MaxCommentLength();
        if (max > 0) comment.truncate(max);
        // Derived fields are not read yet, so a class whose encoding needs them has to lay out
        // again after its own reads.
        Layout(nullptr);
    }
}
