#include "qvd32/objects/C2DBarCode.h"

#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/ObjectStream.h"

FW_IMPLEMENT_DYNAMIC(C2DBarCode, CBarCode)

namespace {
// The single-precision value of 2.54 that the pages' conversions use.
constexpr double kMilFactor = 2.5399999618530273;
} // namespace

int C2DBarCode::MilsToModuleUnits(double mils) {
    return CGeom::RoundToInt(mils * kMilFactor);
}

int C2DBarCode::ModuleUnitsToMils(double units) {
    return CGeom::RoundToInt(units / kMilFactor);
}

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
    Layout(nullptr);
    return true;
}

void C2DBarCode::SetComment(const QString& text, bool toDefaults) {
    const int max = MaxCommentLength();
    (toDefaults ? DEFAULT_COMMENT : comment) = max > 0 ? text.left(max) : text;
}

void C2DBarCode::SetCommentBelow(int below, bool toDefaults) {
    (toDefaults ? DEFAULT_COMMENTBELOW : commentBelow) = below;
}

int C2DBarCode::CommentHeight() const {
    return comment.isEmpty() ? 0 : CGeom::RoundToInt(EmHeight() * 1.15);
}

TwRect C2DBarCode::GetFrame() const {
    const QPoint o = EffectiveOrigin();
    const QSizeF module = ModuleSizeTwips();
    const int w = CGeom::RoundToInt(module.width() * m_symbolModules.width());
    const int h = CGeom::RoundToInt(module.height() * m_symbolModules.height()) + CommentHeight();
    return TwRect{o.x(), o.y(), o.x() + w, o.y() - h};
}

void C2DBarCode::FitToRect(const TwRect& r) {
    FitModules(QSizeF(r.Width(), std::max(0, r.Height() - CommentHeight())));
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
    const QSize m = EstimateSymbolModules(m_lastText);
    m_symbolModules = QSize(std::max(m.width(), 1), std::max(m.height(), 1));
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
        Layout(nullptr);
    }
}
