/*
 * Keeps a ruler strip in step with the label view of its own window and turns clicks on it into
 * guides or a change of unit. Origin, scroll offset and cursor mark arrive as hints in OnUpdate,
 * are stored along the ruler's own axis and are read again by OnDraw and AddGuideAt. Zoom is asked
 * from the child frame and the unit from the document at each use, so neither can go stale here. A
 * left click adds a guide itself or passes through the frame, depending on the preferences.
 */
#include "view/rulers/CRulerView.h"

#include "app/AppAccessors.h"
#include "app/controls/FixedCombos.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/rulers/CRulerScale.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QRgb kMarkColour = 0xFFFFFF00; // yellow
constexpr QRgb kWholeNumberColour = 0xFFFF0000;

} // namespace

CRulerView::CRulerView(fw::Document* document, QWidget* parent) : fw::View(document, parent) {
    // A click on a ruler leaves the focus with the label view.
    setFocusPolicy(Qt::NoFocus);
    // The flag alone sizes nothing; this call is what fixes the height of a new ruler to
    // kThickness.
    SetVertical(false);
}

// Null when the view has no document or one of another class, so callers test the result.
CQuorviID32Doc* CRulerView::GetDocument() const {
    return dynamic_cast<CQuorviID32Doc*>(fw::View::GetDocument());
}

// A ruler starts horizontal with its height fixed, so turning it must also release the other axis;
// otherwise a vertical ruler would stay 16 pixels high.
void CRulerView::SetVertical(bool vertical) {
    vertical_ = vertical;
    if (vertical_) {
        setFixedWidth(kThickness);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(kThickness);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// The result is always above zero, which AddGuideAt needs because it divides by it.
float CRulerView::GetZoom() const {
    float zoom = 1.0f;
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame())) frame->GetZoom(zoom);
    return zoom > 0 ? zoom : 1.0f;
}

void CRulerView::OnUpdate(fw::View* sender, int hint, fw::UpdateHint data) {
    if (hint == 0) {
        update();
        return;
    }
    // Only the label view of this window moves this ruler; a second window on the document has its own.
    if (sender && sender->GetParentFrame() != GetParentFrame()) return;
    switch (hint) {
    case CQuorviID32View::kHintHorzMark:
        if (!vertical_) MoveMark(int(data.value));
        break;
    case CQuorviID32View::kHintVertMark:
        if (vertical_) MoveMark(int(data.value));
        break;
    case CQuorviID32View::kHintOrigin:
        if (const auto* origin = static_cast<const QPoint*>(data.ptr)) {
            origin_ = vertical_ ? origin->y() : origin->x();
            update();
        }
        break;
    case CQuorviID32View::kHintScrollX:
    case CQuorviID32View::kHintScrollY:
        // The comparison pairs the hint with the axis: ScrollY passes on a vertical ruler, ScrollX
        // on a horizontal one. The value is a distance added to the offset, unlike kHintScrollPos,
        // which carries the whole position.
        if ((hint == CQuorviID32View::kHintScrollY) == vertical_ && data.value != 0) {
            scrollOffset_ += int(data.value);
            update();
        }
        break;
    case CQuorviID32View::kHintGetOriginX:
    case CQuorviID32View::kHintGetOriginY:
        if ((hint == CQuorviID32View::kHintGetOriginY) == vertical_) {
            // The answer goes back through the sender's pointer, and only the ruler of the asked
            // axis writes it.
            if (auto* out = static_cast<int*>(data.ptr)) *out = origin_;
        }
        break;
    case CQuorviID32View::kHintScrollPos:
        if (const auto* position = static_cast<const QPoint*>(data.ptr)) {
            const int offset = vertical_ ? position->y() : position->x();
            if (offset != scrollOffset_) {
                scrollOffset_ = offset;
                update();
            }
        }
        break;
    default:
        break;
    }
}

// The old strip must be marked before markPos_ changes, or the old mark would stay on screen. A
// strip of 5 pixels holds the 3 pixel pen of OnDraw with one pixel to spare on each side.
void CRulerView::MoveMark(int position) {
    if (position == markPos_) return;
    // Only the two strips of the old and the new mark are repainted.
    auto strip = [this](int at) { return vertical_ ? QRect(0, at - 2, width(), 5) : QRect(at - 2, 0, 5, height()); };
    if (markPos_ != kNoMark) update(strip(markPos_));
    markPos_ = position;
    if (markPos_ != kNoMark) update(strip(markPos_));
}

void CRulerView::OnDraw(QPainter& painter) {
    SetScreenMappingDC();
    const float zoom = GetZoom();
    const CQuorviID32Doc* doc = GetDocument();
    const UnitKind units = doc ? UnitKind(doc->GetUnits()) : kUnitInches;
    const int length = vertical_ ? height() : width();
    painter.fillRect(rect(), Qt::white);

    const int dpiAlong = vertical_ ? dpiY : dpiX;
    // The step is chosen with dpiX for both directions, so both rulers number the same values;
    // only the pixel distance uses the ruler's own resolution. A step of 1 inch at 96 dpi and zoom
    // 1.5 gives 144 pixels.
    const float stepInches = CRulerScale::GetStepInches(units, zoom, dpiX);
    const int s = std::max(RoundToInt(double(stepInches) * dpiAlong * zoom), 1);
    const double w = CRulerScale::NumberStep(units, zoom, dpiX);
    const CRulerScale::FirstTick first = CRulerScale::GetFirstTick(origin_, scrollOffset_, zoom, s, w);
    const std::vector<CRulerScale::MinorTick> minor = CRulerScale::MinorTicks(units, s);

    painter.setPen(QPen(Qt::black, 0));
    // Each tile starts 2 pixels in from the ruler's outer edge.
    auto tick = [&](int along, int from, int to) {
        if (vertical_)
            painter.drawLine(2 + from, along, 2 + to, along);
        else
            painter.drawLine(along, 2 + from, along, 2 + to);
    };
    // Starting at or before 0 lets a step cut off by the ruler's edge still show its minor ticks.
    for (long long position = first.position; position < length; position += s) {
        tick(int(position), 0, 15);
        for (const CRulerScale::MinorTick& t : minor)
            tick(int(position) + t.position, t.top, 16);
    }

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(units == kUnitCentimetres || units == kUnitMillimetres ? 8 : 9);
    font.setWeight(QFont::Light);
    painter.setFont(font);
    double value = first.value;
    // Position and value advance together, s pixels for each w, from the same first tick as the
    // loop above. The 2 pixels set the number beside its tick.
    for (long long position = first.position + 2; position < length; position += s, value += w) {
        const CRulerScale::Number number = CRulerScale::FormatNumber(value, w);
        painter.setPen(number.red ? QColor::fromRgb(kWholeNumberColour) : QColor(Qt::black));
        const QRect box = vertical_ ? QRect(2, int(position), width() - 2, 12) : QRect(int(position), 0, 40, 12);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, number.text);
    }

    // Drawn last so that ticks and numbers do not cover the mark.
    if (markPos_ != kNoMark) {
        painter.setPen(QPen(QColor::fromRgb(kMarkColour), 3));
        if (vertical_)
            painter.drawLine(0, markPos_, kThickness, markPos_);
        else
            painter.drawLine(markPos_, 0, markPos_, kThickness);
    }
}

TGuide* CRulerView::AddGuideAt(QPoint point) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return nullptr;
    SetScreenMappingDC();
    const float zoom = GetZoom();
    TGuide* guide = nullptr;
    if (!vertical_) {
        // Scroll plus click is a zoomed distance, while origin_ is unzoomed, so the division comes
        // first. With scroll 100, click 92, zoom 2 and origin 48 this gives 192 / 2 - 48 = 48
        // pixels, half an inch at 96 dpi.
        const int x = RoundToInt((double(scrollOffset_) + point.x()) / zoom) - origin_;
        guide = doc->AddVerticalGuide(TwipsToUnits(PixelsToTwipsX(x), kUnitInches));
    } else {
        const int y = RoundToInt((double(scrollOffset_) + point.y()) / zoom) - origin_;
        // Pixels grow downwards but the guide's value grows upwards, hence the minus sign.
        guide = doc->AddHorizontalGuide(-TwipsToUnits(PixelsToTwipsY(y), kUnitInches));
    }
    doc->UpdateAllViews(this);
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame()))
        frame->OnRulerGuide(guide, vertical_ ? point.y() : point.x());
    return guide;
}

void CRulerView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
    event->accept();
}

void CRulerView::OnLButtonDown(QPoint point) {
    const TPreferences* prefs = ::GetPreferences();
    // When set, the clicked ruler makes the guide itself, so a horizontal ruler gives a vertical
    // guide. Without preferences the click goes to the frame.
    const bool fromHorizontal = prefs ? prefs->guidesFromHorizontalRuler != 0 : false;
    auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame());
    if (fromHorizontal) {
        AddGuideAt(point);
    } else if (frame) {
        // The other ruler makes the guide: a click on the horizontal ruler gives a horizontal guide.
        frame->OnRulerClick(vertical_, point);
    }
    if (frame) frame->OnActivateLabelView();
}

void CRulerView::OnRButtonDown(QPoint point) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    CUnitsMenu menu;
    if (menu.Create(doc->GetUnits()) && menu.GetMenu()) {
        QMenu* popup = menu.GetMenu();
        QPoint at = mapToGlobal(point);
        if (!vertical_) at.rx() -= popup->sizeHint().width() / 2;
        if (QAction* chosen = popup->exec(at)) {
            // An entry without data becomes 0 and fails the range test, so the unit stays as it
            // is.
            const int units = chosen->data().isValid() ? chosen->data().toInt() : 0;
            if (units >= 1 && units <= 7) doc->SetUnits(units);
        }
    }
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame())) frame->OnActivateLabelView();
}
