// The rotation handle drag: with the Rotation tool, the outline of the one selected object turns about its
// centre in steps of the preference's rotation step, and the angle is applied with one "Rotation" step.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/tracking/mouse_flags.h"
#include "framework/ui/tracking/tracker.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CShape.h"
#include "view/drag/RotationDrag.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStrings.h"

#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <optional>
#include <vector>

class CQuorviID32View::RotateTracker : public fw::Tracker {
public:
    RotateTracker(std::vector<QPoint> points, std::vector<quint8> types, QPoint centre, QPoint press, float angle,
                  int step, QPen pen, bool asPath)
        : points_(std::move(points)), types_(std::move(types)), centre_(centre), start_(angle), angle_(angle),
          step_(step), pen_(std::move(pen)), asPath_(asPath) {
        pressAngle_ = RotationDrag::PointAngle(centre_, press);
    }

    void Start() { outline_ = overlay().AddPath(OutlineAt(angle_), fw::Overlay::Not, pen_); }
    float Angle() const { return RotationDrag::NormalizeAngle(angle_); }

protected:
    bool Track(fw::Point point) override {
        // At the centre itself the mouse shows no direction: the angle stays.
        if (const std::optional<float> a = RotationDrag::PointAngle(centre_, {point.x, point.y})) {
            if (!pressAngle_) pressAngle_ = a; // a press on the centre counts from the first direction
            angle_ = RotationDrag::SteppedAngle(start_, *pressAngle_, *a, step_);
            overlay().ReplacePath(outline_, OutlineAt(angle_));
        }
        return true;
    }

private:
    // The outline (taken at the start angle) turned on to the angle. Screen y grows downward, so a turn
    // counter-clockwise on the label is a negative turn here.
    QPainterPath OutlineAt(float angle) const {
        std::vector<QPoint> turned = points_;
        CGeom::Rotate(-(double(angle) - double(start_)), centre_, turned.data(), int(turned.size()));
        QPainterPath path;
        if (turned.empty()) return path;
        if (asPath_) return CGeom::MakePath(turned.data(), types_.data(), int(turned.size()));
        path.moveTo(turned.front());
        if (turned.size() > 1) path.lineTo(turned[1]);
        return path;
    }

    std::vector<QPoint> points_;
    std::vector<quint8> types_;
    QPoint centre_;
    float start_;
    float angle_;
    int step_;
    QPen pen_;
    bool asPath_;
    std::optional<float> pressAngle_;
    int outline_ = 0;
};

bool CQuorviID32View::DragRotateHandle(QPoint point) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || GetCurrentTool() != ID_TOOL_ROTATION) return false;
    if (hoverState < 3 || hoverState > 6 || selection.IsSheetOpen() || selection.GetCount() != 1) return false;
    CLabelObj* object = selection.GetFirst();
    if (!object->CanRotate()) return false;
    const int count = object->GetOutline(nullptr, nullptr, 0);
    if (count <= 0) return false;

    SetScreenMappingDC();
    CQVDLabel& label = doc->GetLabel();
    const CLabelLayout& layout = label.GetLayout();
    const QPoint cell = object->GetLabel();
    object->SetVisible(false);

    // Outline and centre: page twips, times the zoom, less the scroll position (in twips), to client pixels.
    std::vector<QPoint> points(static_cast<size_t>(count));
    std::vector<quint8> types(static_cast<size_t>(count));
    object->GetOutline(points.data(), types.data(), count);
    QPoint centre = object->GetCenter();
    points.push_back(centre);
    layout.GetObjScrCoord(cell, points.data(), int(points.size()));
    fw::Point scrollTwips{scroll_.x(), scroll_.y()};
    PixelsToTwips(scrollTwips);
    for (QPoint& p : points) {
        p = QPoint(RoundToInt(p.x() * double(zoom)) - scrollTwips.x, RoundToInt(p.y() * double(zoom)) - scrollTwips.y);
        p = QPoint(TwipsToPixelsX(p.x()), TwipsToPixelsY(p.y()));
    }
    centre = points.back();
    points.pop_back();

    QPen pen(Qt::white, 1);
    if (const auto* shape = dynamic_cast<const CShape*>(object))
        pen = QPen(fw::ToQColor(shape->penColor),
                   std::max(1, RoundToInt(TwipsToPixelsX(shape->penWidth) * double(zoom))));
    const bool asPath = dynamic_cast<const CLine*>(object) == nullptr;

    selection.Select(nullptr);
    update();

    auto tracker = std::make_unique<RotateTracker>(std::move(points), std::move(types), centre, point,
                                                   object->GetRotation(), Prefs().rotationSnapDegrees, pen, asPath);
    RotateTracker* rotate = tracker.get();
    const int objectId = object->GetID();
    QPoint snappedPress = point;
    SnapClientPoint(snappedPress);
    tracker->onEnd = [this, rotate, objectId, snappedPress](const fw::TrackEnd& end) {
        CQuorviID32Doc* doc = GetDocument();
        if (!doc) return;
        CQVDLabel& label = doc->GetLabel();
        CLabelObj* object = label.GetObject(objectId);
        if (!object) return;
        if (end.changed) {
            // The snapshot still has the old angle.
            undoStack.Push(TUndoProps::Snapshot(object, label, fw::Str(kIdsUndoRotation)));
            object->SetRotation(rotate->Angle());
        } else {
            SelectAtPoint(snappedPress, end.flags & fw::MK_CONTROL, end.flags & fw::MK_SHIFT, true);
        }
        object->SetVisible(true);
        selection.Select(object);
        update();
        doc->SetModifiedFlag(true);
    };
    BeginTracking(std::move(tracker), point, fw::HeldKeyFlags());
    rotate->Start();
    return true;
}
