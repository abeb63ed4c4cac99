/*
 * Carries position, layer, print flag and replication between label objects and the controls, with
 * the public fields in between. Loading merges one object after another into the fields, where
 * differing values end as a mixed marker (kFloat or -1); DoDataExchange moves fields to controls
 * and back; applying writes the fields that are not mixed to one object. Objects hold twips within
 * a label cell with Y growing upward, while the page shows document units from the page's origin
 * with Y growing downward, so both directions convert the cell and turn the sign of Y.
 */
#include "properties/CLocationPageBase.h"

#include "app/AppAccessors.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CLocationPageBase::CLocationPageBase(unsigned templateId, int xUnitsCaption, int yUnitsCaption, bool keepCell)
    : CPropInterface(templateId), x(fw::mixed::kFloat), y(fw::mixed::kFloat), xUnitsCaption_(xUnitsCaption),
      yUnitsCaption_(yUnitsCaption), keepCell_(keepCell) {}

int CLocationPageBase::DocumentUnits() {
    const CQuorviID32Doc* document = GetCurrentDocument();
    return document ? document->GetUnits() : int(kUnitInches);
}

void CLocationPageBase::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    CreateFieldNameControls();
    // Present only when the derived page created it in CreateFieldNameControls, which is why that
    // call comes first.
    if (QWidget* name = GetDlgItem(1016)) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(tr("Field Name:"), this));
        row->addWidget(name);
        layout->addLayout(row);
    }

    auto* position = new QGroupBox(tr("Position"), this);
    auto* grid = new QGridLayout(position);
    grid->addWidget(new QLabel(tr("X:"), position), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_X), 0, 1);
    grid->addWidget(AddControl<QLabel>(xUnitsCaption_), 0, 2);
    grid->addWidget(new QLabel(tr("Y:"), position), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_Y), 1, 1);
    grid->addWidget(AddControl<QLabel>(yUnitsCaption_), 1, 2);
    layout->addWidget(position);

    layout->addWidget(AddControl<fw::CheckBox>(IDC_HIDE_DURING_PRINT, tr("Hide During Print")));

    auto* replication = new QGroupBox(tr("Replication"), this);
    auto* column = new QVBoxLayout(replication);
    column->addWidget(AddControl<QRadioButton>(IDC_SINGLE_LABEL, tr("Appears on Single Label")));
    column->addWidget(AddControl<QRadioButton>(IDC_ALL_LABELS, tr("Appears on All Labels")));
    column->addWidget(AddControl<QRadioButton>(IDC_CURRENT_ROW, tr("Appears on All Labels in Current Row")));
    column->addWidget(AddControl<QRadioButton>(IDC_CURRENT_COLUMN, tr("Appears on All Labels in Current Column")));
    // The order of the ids gives the stored value: 0 for a single label, 1 for all labels, 2 for
    // the row, 3 for the column.
    RegisterRadioGroup(IDC_SINGLE_LABEL, {IDC_SINGLE_LABEL, IDC_ALL_LABELS, IDC_CURRENT_ROW, IDC_CURRENT_COLUMN});
    layout->addWidget(replication);

    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(new QLabel(tr("Layer:"), this));
    layerRow->addWidget(AddControl<QComboBox>(IDC_LAYER));
    layout->addLayout(layerRow);
    layout->addStretch(1);
}

bool CLocationPageBase::OnInitDialog() {
    if (auto* combo = Item<QComboBox>(IDC_LAYER); combo && GetLabel()) {
        combo->clear();
        for (const CQVDLabel::ListItem& item : GetLabel()->FillLayersCombo())
            combo->addItem(item.text, item.data);
        // A mixed layer shows no layer until the user picks one.
        combo->setCurrentIndex(-1);
    }
    // The layer list has to be filled by now, because this transfer picks the entry whose item
    // data equals the layer id.
    UpdateData(false);
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    SetDlgItemText(xUnitsCaption_, units);
    SetDlgItemText(yUnitsCaption_, units);
    if (IsReadOnly()) {
        EnableItem(IDC_X, false);
        EnableItem(IDC_Y, false);
        EnableItem(IDC_LAYER, false);
    }
    return true;
}

void CLocationPageBase::DoDataExchange(fw::DataExchange& dx) {
    // With several objects the box needs its third state to show a mixed flag (-1).
    if (GetObjects().size() > 1)
        if (auto* box = Item<fw::CheckBox>(IDC_HIDE_DURING_PRINT)) box->SetAuto3State(true);
    fw::DDX_Radio(dx, IDC_SINGLE_LABEL, replication);
    DDX_MixedFloat(dx, IDC_X, x);
    DDX_MixedFloat(dx, IDC_Y, y);
    DDX_MixedCheck(dx, IDC_HIDE_DURING_PRINT, hideDuringPrint);
    DDX_ItemDataCombo(dx, IDC_LAYER, layer);
}

// GetObjScrCoord turns the position within the cell into a page position in place; taking off the
// raw position makes it relative to the page's origin. With inches as units, 1000 twips to the
// right give X 0.694, and a Y of -720 twips gives 0.5.
void CLocationPageBase::MergePosition(const CLabelObj& object) {
    const CLabelLayout& layout = GetLabel()->GetLayout();
    QPoint position = object.GetPosition();
    layout.GetObjScrCoord(object.GetLabel(), position);
    position -= layout.GetRawPosition();
    const UnitKind units = UnitKind(DocumentUnits());
    MergeFloatValue(*this, x, RoundToDecimals(TwipsToUnits(position.x(), units), 3));
    MergeFloatValue(*this, y, -RoundToDecimals(TwipsToUnits(position.y(), units), 3));
}

// Called once for each selected object; the merge helpers take the page itself to tell the first
// object, which sets the fields, from later ones, which can only keep them or make them mixed.
void CLocationPageBase::LoadFromObject(CLabelObj* object, bool) {
    if (!object || !GetLabel()) return;
    MergePosition(*object);
    MergeIntValue(*this, hideDuringPrint, object->GetHideAtPrint() ? 1 : 0);
    const int mode = object->GetReplication();
    // A mode outside 1 to 3 counts as a single label: 7 loads as 0.
    MergeIntValue(*this, replication, (mode >= 1 && mode <= 3) ? mode : 0);
    MergeIntValue(*this, layer, object->GetLayerID());
}

void CLocationPageBase::ApplyToObject(CLabelObj* object, bool toDefaults) {
    if (!object || !GetLabel()) return;
    // The marker is compared exactly, so it has to reach this point unconverted and unrounded.
    const bool xMixed = x == fw::mixed::kFloat;
    const bool yMixed = y == fw::mixed::kFloat;
    if (!(xMixed && yMixed)) {
        const CLabelLayout& layout = GetLabel()->GetLayout();
        const UnitKind units = UnitKind(DocumentUnits());
        const QPoint origin = object->GetPosition();
        // A mixed coordinate keeps the object's own place on the page, so the cell follows the other one.
        QPoint own = origin;
        layout.GetObjScrCoord(object->GetLabel(), own);
        // The reverse of MergePosition: Y turns its sign again and the raw position is added back,
        // so 0.5 inch down becomes -720 twips plus the raw Y.
        QPoint pagePoint(xMixed ? own.x() : UnitsToTwips(x, units) + layout.GetRawPosition().x(),
                         yMixed ? own.y() : -UnitsToTwips(y, units) + layout.GetRawPosition().y());
        QPoint cell = object->GetLabel();
        QPoint labelPoint;
        // The cell goes in as the object's own and may come back changed when keepCell_ is false,
        // so it is stored together with the new position.
        layout.GetObjLabelCoord(pagePoint, cell, labelPoint, keepCell_);
        // A mixed axis gets its exact old coordinate within the label back, whatever the
        // conversion made of it.
        if (xMixed) labelPoint.setX(origin.x());
        if (yMixed) labelPoint.setY(origin.y());
        object->MoveTo(labelPoint.x(), labelPoint.y(), false);
        object->SetLabel(cell);
    }
    // Here and for the layer, -1 means mixed and leaves the object's own setting alone.
    if (hideDuringPrint != -1) object->SetHideAtPrint(hideDuringPrint != 0, toDefaults);
    if (replication >= 0 && replication <= 3) object->SetReplication(replication, toDefaults);
    if (layer != -1) object->SetLayerID(layer, toDefaults);
}
