/*
 * Shows a shape's box as width and height in the document's units and writes an edited size back
 * in twips. LoadFromObject merges the sizes of the shapes, DoDataExchange moves them through the
 * fields with a range check, and ApplyToObject converts them back. Derived pages supply the
 * captions, the limit and further controls.
 */
#include "properties/shape/CBoxOptionsPage.h"

#include "app/AppAccessors.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/objects/CShape.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {
// Ellipses and rounded rectangles accept up to this many of the document's units.
constexpr float kBoxMaxUnits = 1000.0f;
} // namespace

CBoxOptionsPage::CBoxOptionsPage(unsigned templateId, const QString& title, int widthCaption, int heightCaption,
                                 bool absoluteHeight)
    : CPropInterface(templateId), width(fw::mixed::kFloat), height(fw::mixed::kFloat), widthCaption_(widthCaption),
      heightCaption_(heightCaption), absoluteHeight_(absoluteHeight) {
    pageId_ = kPageShapeOptions;
    setWindowTitle(title);
}

// Falls back to inches without a current document, so conversion works in that case too.
int CBoxOptionsPage::DocumentUnits() {
    const CQuorviID32Doc* document = GetCurrentDocument();
    return document ? document->GetUnits() : int(kUnitInches);
}

// The limit is a number of units, not a fixed length: 1000 inches or 1000 of whichever unit the
// document uses.
float CBoxOptionsPage::MaxExtent() const {
    return kBoxMaxUnits;
}

void CBoxOptionsPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Width:"), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_WIDTH), 0, 1);
    grid->addWidget(AddControl<QLabel>(widthCaption_), 0, 2);
    grid->addWidget(new QLabel(tr("Height:"), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_HEIGHT), 1, 1);
    grid->addWidget(AddControl<QLabel>(heightCaption_), 1, 2);
    // Rows 0 and 1 are taken; an override adds its controls from row 2 on.
    AddExtraControls(*grid);
    layout->addLayout(grid);
    layout->addStretch(1);
}

bool CBoxOptionsPage::OnInitDialog() {
    UpdateData(false);
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    for (int caption : {widthCaption_, heightCaption_})
        SetDlgItemText(caption, units);
    if (IsReadOnly()) {
        EnableItem(IDC_WIDTH, false);
        EnableItem(IDC_HEIGHT, false);
    }
    return true;
}

void CBoxOptionsPage::DoDataExchange(fw::DataExchange& dx) {
    DDX_MixedFloat(dx, IDC_WIDTH, width);
    DDV_MixedMinMaxFloat(dx, width, 0.0f, MaxExtent());
    DDX_MixedFloat(dx, IDC_HEIGHT, height);
    DDV_MixedMinMaxFloat(dx, height, 0.0f, MaxExtent());
}

void CBoxOptionsPage::LoadFromObject(CLabelObj* object, bool) {
    auto* shape = dynamic_cast<CShape*>(object);
    if (!shape) return;
    const UnitKind units = UnitKind(DocumentUnits());
    const QPoint origin = shape->GetPosition();
    const QPoint end = shape->GetEndPoint();
    // y grows upward, so an origin at 2880 and an end at 1440 give 1440 twips, or 1 inch. With the
    // two swapped the result is -1440, unless absoluteHeight_ drops the sign.
    const int boxHeight = absoluteHeight_ ? std::abs(origin.y() - end.y()) : origin.y() - end.y();
    MergeFloatValue(*this, width, RoundToDecimals(TwipsToUnits(end.x() - origin.x(), units), 3));
    MergeFloatValue(*this, height, RoundToDecimals(TwipsToUnits(boxHeight, units), 3));
}

void CBoxOptionsPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    // The mixed marker in either field stops the write, because SetSize takes both measures
    // together.
    if (!object || width == fw::mixed::kFloat || height == fw::mixed::kFloat) return;
    const UnitKind units = UnitKind(DocumentUnits());
    // y grows upward, so a box reaches down from its origin.
    object->SetSize(std::abs(UnitsToTwips(width, units)), -std::abs(UnitsToTwips(height, units)), toDefaults);
}
