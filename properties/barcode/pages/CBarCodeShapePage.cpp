/*
 * Edits the shape, rotation, radius and arc angles of one or more bar codes. LoadFromObject merges
 * the bar codes into rounded fields and remembers the loaded radius and arc angles, DoDataExchange
 * moves the fields to and from the controls, and ApplyToObject writes back what is neither mixed
 * nor unchanged. The shape buttons only rearrange the controls at once, through OnLinear,
 * OnCircular and OnRectangular; the shape field follows at the next exchange that saves.
 * OnSetActive runs at each showing and restricts the choice when a Postnet code is selected.
 */
#include "properties/barcode/pages/CBarCodeShapePage.h"

#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CPostnet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr unsigned kStrShapeTitle = 90305;
constexpr unsigned kStrRadius = 57409;
constexpr unsigned kStrMargin = 57410;
// The doubles need a marker outside the range of angles, since -1 and 0 are both angles a user may
// enter.
constexpr double kAngleMarker = fw::mixed::kDouble4122;
} // namespace

CBarCodeShapePage::CBarCodeShapePage()
    : CPropInterface(IDD), angle(fw::mixed::kFloat), radius(fw::mixed::kFloat), startAngle(kAngleMarker),
      endAngle(kAngleMarker) {
    pageId_ = kPageBarCodeShape;
    setWindowTitle(fw::Str(kStrShapeTitle));
}

void CBarCodeShapePage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* shapeBox = new QGroupBox(tr("Bar Code Shape"), this);
    auto* shapeRow = new QHBoxLayout(shapeBox);
    shapeRow->addWidget(AddControl<QRadioButton>(IDC_LINEAR, tr("Linear")));
    shapeRow->addWidget(AddControl<QRadioButton>(IDC_CIRCULAR, tr("Circular")));
    shapeRow->addWidget(AddControl<QRadioButton>(IDC_RECTANGULAR, tr("Rectangular")));
    // The list order fixes the values of the shape field: 0 linear, 1 circular, 2 rectangular.
    // ShowLayoutOf and the stored shape use the same numbers.
    RegisterRadioGroup(IDC_LINEAR, {IDC_LINEAR, IDC_CIRCULAR, IDC_RECTANGULAR});
    layout->addWidget(shapeBox);

    auto* linear = AddControl<QGroupBox>(IDC_LINEAR_GROUP, tr("Linear and Rectangular Options"));
    auto* linearGrid = new QGridLayout(linear);
    linearGrid->addWidget(new QLabel(tr("Angle:"), linear), 0, 0);
    linearGrid->addWidget(AddControl<QLineEdit>(IDC_ANGLE), 0, 1);
    linearGrid->addWidget(new QLabel(tr("degrees"), linear), 0, 2);
    layout->addWidget(linear);

    auto* arc = AddControl<QGroupBox>(IDC_ARC_GROUP, tr("Circular and Rectangular Options"));
    auto* arcGrid = new QGridLayout(arc);
    arcGrid->addWidget(AddControl<QLabel>(IDC_RADIUS_LABEL, fw::Str(kStrRadius)), 0, 0);
    arcGrid->addWidget(AddControl<QLineEdit>(IDC_RADIUS), 0, 1);
    arcGrid->addWidget(new QLabel(tr("inches"), arc), 0, 2);
    // The captions and units of the arc angles get their own ids so that ShowArcControls can hide
    // them together with their fields.
    arcGrid->addWidget(AddControl<QLabel>(IDC_START_LABEL, tr("Starting Angle:")), 1, 0);
    arcGrid->addWidget(AddControl<QLineEdit>(IDC_START_ANGLE), 1, 1);
    arcGrid->addWidget(AddControl<QLabel>(IDC_START_UNITS, tr("degrees")), 1, 2);
    arcGrid->addWidget(AddControl<QLabel>(IDC_END_LABEL, tr("Ending Angle:")), 2, 0);
    arcGrid->addWidget(AddControl<QLineEdit>(IDC_END_ANGLE), 2, 1);
    arcGrid->addWidget(AddControl<QLabel>(IDC_END_UNITS, tr("degrees")), 2, 2);
    layout->addWidget(arc);
    layout->addStretch(1);

    OnClicked(IDC_LINEAR, [this] { OnLinear(); });
    OnClicked(IDC_CIRCULAR, [this] { OnCircular(); });
    OnClicked(IDC_RECTANGULAR, [this] { OnRectangular(); });
}

// ---- loading and applying ----

void CBarCodeShapePage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    const auto* code = dynamic_cast<const CBarCode*>(object);
    if (!code) return;
    const int codeShape = toDefaults ? CBarCode::DEFAULT_SHAPE : code->shape;
    // Shape codes other than 1 and 2 count as linear, so an unknown 3 selects the Linear button.
    MergeIntValue(*this, shape, codeShape == 1 || codeShape == 2 ? codeShape : 0);
    const float rotation = toDefaults ? CLabelObj::DEFAULT_ROTATION : code->GetRotation();
    // A rotation of 45.1234 is shown as 45.123. ApplyToObject rounds the bar code's rotation in
    // the same way before comparing, so no loaded copy of the angle is kept.
    MergeFloatValue(*this, angle, RoundToDecimals(rotation, 3));
    MergeFloatValue(*this, radius, RoundToDecimals(TwipsToUnits(code->radius, kUnitInches), 3));
    fw::mixed::Merge<double>(IsLoaded(), startAngle, RoundToDecimals(float(code->startAngle), 3), kAngleMarker);
    fw::mixed::Merge<double>(IsLoaded(), endAngle, RoundToDecimals(float(code->endAngle), 3), kAngleMarker);
    // These copies are taken after the merge, so after the last bar code they equal what the page
    // shows, or the marker when the values differ. A number typed over a mixed field then differs
    // from the copy and is written to every bar code.
    loadedRadius_ = radius;
    loadedStartAngle_ = startAngle;
    loadedEndAngle_ = endAngle;
}

void CBarCodeShapePage::ApplyToObject(CLabelObj* object, bool) {
    auto* code = dynamic_cast<CBarCode*>(object);
    if (!code) return;
    // A mixed shape is -1 and fails the range test, which leaves each bar code its own shape. The
    // angle below is compared per bar code: typing 45.123 for rotations of 45.1234 and 90 changes
    // only the second.
    if (shape >= 0 && shape <= 2) code->shape = uint8_t(shape);
    // An angle the page cannot show exactly is written only when the user typed one.
    if (angle != fw::mixed::kFloat && RoundToDecimals(code->GetRotation(), 3) != angle) code->SetRotation(angle, false);
    // Values shown rounded and left as they were keep each bar code's exact value.
    if (radius != fw::mixed::kFloat && radius != loadedRadius_) code->radius = UnitsToTwips(radius, kUnitInches);
    if (startAngle != kAngleMarker && startAngle != loadedStartAngle_) code->startAngle = startAngle;
    if (endAngle != kAngleMarker && endAngle != loadedEndAngle_) code->endAngle = endAngle;
}

// ---- the dialog ----

void CBarCodeShapePage::DoDataExchange(fw::DataExchange& dx) {
    // With a Postnet among the codes the shape buttons are not read back: the loaded shape stays.
    const QWidget* circular = GetDlgItem(IDC_CIRCULAR);
    const QWidget* rectangular = GetDlgItem(IDC_RECTANGULAR);
    // OnSetActive disables both buttons when a Postnet is selected, so their enabled state tells
    // whether the choice may be read. Filling the dialog is exempt from the test, so the shape is
    // still displayed.
    if (!dx.IsSaving() || (circular && circular->isEnabled() && rectangular && rectangular->isEnabled()))
        fw::DDX_Radio(dx, IDC_LINEAR, shape);
    DDX_MixedFloat(dx, IDC_ANGLE, angle);
    // Each range check comes after the exchange of its own field, so that it tests the value just
    // read.
    DDV_MixedMinMaxFloat(dx, angle, -360.0f, 360.0f);
    DDX_MixedFloat(dx, IDC_RADIUS, radius);
    DDV_MixedMinMaxFloat(dx, radius, 0.0f, kMaxRadiusInches);
    // The arc angles are doubles and pass their marker explicitly, unlike the two float fields
    // above, whose helpers take none.
    fw::mixed::DDX_Number<double>(dx, IDC_START_ANGLE, startAngle, kAngleMarker,
                                  fw::mixed::OnMixedParseError::SilentKeepMarker);
    fw::mixed::DDV_MinMax<double>(dx, startAngle, -360.0, 360.0, kAngleMarker);
    fw::mixed::DDX_Number<double>(dx, IDC_END_ANGLE, endAngle, kAngleMarker,
                                  fw::mixed::OnMixedParseError::SilentKeepMarker);
    fw::mixed::DDV_MinMax<double>(dx, endAngle, -360.0, 360.0, kAngleMarker);
}

// The layout is set from the loaded shape first and OnSetActive comes last, so that a single
// Postnet ends up with the linear layout whatever shape it holds.
bool CBarCodeShapePage::OnInitDialog() {
    UpdateData(false);
    ShowLayoutOf(shape);
    OnSetActive();
    return true;
}

void CBarCodeShapePage::showEvent(QShowEvent* event) {
    CPropInterface::showEvent(event);
    OnSetActive();
}

void CBarCodeShapePage::OnSetActive() {
    // Postnet codes can only be straight.
    const bool postnet = AnyPostnet();
    EnableItem(IDC_CIRCULAR, !postnet);
    EnableItem(IDC_RECTANGULAR, !postnet);
    // Only a single Postnet is forced to linear. In a larger selection the field keeps the loaded
    // shape, since changing it to 0 would make ApplyToObject straighten the other bar codes too.
    if (postnet && GetObjects().size() == 1) {
        shape = 0;
        UpdateData(false);
        OnLinear();
    }
}

bool CBarCodeShapePage::AnyPostnet() const {
    return std::any_of(GetObjects().begin(), GetObjects().end(),
                       [](const CLabelObj* object) { return dynamic_cast<const CPostnet*>(object) != nullptr; });
}

void CBarCodeShapePage::ShowLayoutOf(int shapeCode) {
    switch (shapeCode) {
    case 0:
        OnLinear();
        break;
    case 1:
        OnCircular();
        break;
    case 2:
        OnRectangular();
        break;
    default:
        break; // mixed: everything stays enabled and shown
    }
}

void CBarCodeShapePage::OnLinear() {
    EnableItem(IDC_LINEAR_GROUP, true);
    EnableItem(IDC_ANGLE, true);
    // The fields are switched along with their group because in Qt a child disabled on its own
    // stays disabled when its parent is enabled again.
    for (int id : {IDC_ARC_GROUP, IDC_RADIUS, IDC_START_ANGLE, IDC_END_ANGLE})
        EnableItem(id, false);
}

void CBarCodeShapePage::OnCircular() {
    EnableItem(IDC_LINEAR_GROUP, false);
    EnableItem(IDC_ANGLE, false);
    for (int id : {IDC_ARC_GROUP, IDC_RADIUS, IDC_START_ANGLE, IDC_END_ANGLE})
        EnableItem(id, true);
    // Brings back the angle fields and the radius caption that an earlier OnRectangular replaced.
    ShowArcControls(false);
}

void CBarCodeShapePage::OnRectangular() {
    // The arc angles are enabled here but hidden just below. They still take part in
    // DoDataExchange, so their values are kept and range-checked.
    for (int id : {IDC_LINEAR_GROUP, IDC_ANGLE, IDC_ARC_GROUP, IDC_RADIUS, IDC_START_ANGLE, IDC_END_ANGLE})
        EnableItem(id, true);
    ShowArcControls(true);
}

// A rectangle uses the radius field as its margin and has no start or end angle, so one field
// serves both shapes and just its caption changes.
void CBarCodeShapePage::ShowArcControls(bool rectangular) {
    for (int id : {IDC_START_LABEL, IDC_END_LABEL, IDC_START_UNITS, IDC_END_UNITS, IDC_START_ANGLE, IDC_END_ANGLE})
        ShowItem(id, !rectangular);
    SetDlgItemText(IDC_RADIUS_LABEL, fw::Str(rectangular ? kStrMargin : kStrRadius));
}
