/*
 * Carries a field name, a size and a replication choice between an object and its data source on
 * one side and the page's controls on the other. LoadFrom fills the public members, DoDataExchange
 * moves them to and from the controls, and SaveTo writes them back. The members hold sizes in the
 * document's units while the object's box is in twips, so LoadFrom and SaveTo convert at the box.
 * Both also work before the controls exist; the members alone then carry the values.
 */
#include "wizards/dataobject/TWizNameLocationPg.h"

#include "app/AppAccessors.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/CLabelObj.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr unsigned kIdsNameLocationCaption = 90450;
constexpr unsigned kIdsFieldNameGroup = 90451;
constexpr unsigned kIdsFieldNameIntro = 90452;
constexpr unsigned kIdsFieldSizeGroup = 90453;
constexpr unsigned kIdsWidth = 90454;
constexpr unsigned kIdsHeight = 90455;
constexpr unsigned kIdsReplicationGroup = 90456;
constexpr unsigned kIdsSingleLabel = 90457;
constexpr unsigned kIdsAllLabels = 90458;
constexpr unsigned kIdsCurrentRow = 90459;
constexpr unsigned kIdsCurrentColumn = 90460;
constexpr int kLastReplication = 3;
} // namespace

TWizNameLocationPg::TWizNameLocationPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsNameLocationCaption));
}

void TWizNameLocationPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* nameGroup = new QGroupBox(fw::Str(kIdsFieldNameGroup), this);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    auto* intro = new QLabel(fw::Str(kIdsFieldNameIntro), nameGroup);
    intro->setWordWrap(true);
    nameLayout->addWidget(intro);
    auto* name = AddControl<QLineEdit>(IDC_NAME);
    nameLayout->addWidget(name);
    layout->addWidget(nameGroup);

    auto* sizeGroup = new QGroupBox(fw::Str(kIdsFieldSizeGroup), this);
    auto* sizeLayout = new QGridLayout(sizeGroup);
    sizeLayout->addWidget(new QLabel(fw::Str(kIdsWidth), sizeGroup), 0, 0);
    sizeLayout->addWidget(AddControl<QLineEdit>(IDC_WIDTH), 0, 1);
    sizeLayout->addWidget(AddControl<QLabel>(IDC_WIDTH_UNITS), 0, 2);
    sizeLayout->addWidget(new QLabel(fw::Str(kIdsHeight), sizeGroup), 1, 0);
    sizeLayout->addWidget(AddControl<QLineEdit>(IDC_HEIGHT), 1, 1);
    sizeLayout->addWidget(AddControl<QLabel>(IDC_HEIGHT_UNITS), 1, 2);
    layout->addWidget(sizeGroup);

    auto* replicationGroup = new QGroupBox(fw::Str(kIdsReplicationGroup), this);
    auto* replicationLayout = new QVBoxLayout(replicationGroup);
    for (const auto& [id, text] : {std::pair{IDC_SINGLE_LABEL, kIdsSingleLabel},
                                   {IDC_ALL_LABELS, kIdsAllLabels},
                                   {IDC_CURRENT_ROW, kIdsCurrentRow},
                                   {IDC_CURRENT_COLUMN, kIdsCurrentColumn}})
        replicationLayout->addWidget(AddControl<QRadioButton>(id, fw::Str(text)));
    // The first id names the group, and DoDataExchange passes the same id to DDX_Radio. A fifth
    // choice would need its button here and kLastReplication raised, or LoadFrom would ignore the
    // new value.
    RegisterRadioGroup(IDC_SINGLE_LABEL, {IDC_SINGLE_LABEL, IDC_ALL_LABELS, IDC_CURRENT_ROW, IDC_CURRENT_COLUMN});
    layout->addWidget(replicationGroup);
    layout->addStretch(1);
}

void TWizNameLocationPg::SetUnitsCaptions() {
    QString units;
    GetUnitsAbbreviation(UnitKind(GetUnits()), units);
    SetDlgItemText(IDC_WIDTH_UNITS, units);
    SetDlgItemText(IDC_HEIGHT_UNITS, units);
}

void TWizNameLocationPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_NAME, fieldName);
    // The limit is converted because width and height are held in the document's units: 14400
    // twips become a limit of 10 when the unit is the inch.
    const float largest = TwipsToUnits(GetMaxObjectExtent(), UnitKind(GetUnits()));
    fw::DDX_Text(dx, IDC_WIDTH, width);
    // Without a positive limit there is no range check, as a limit of 0 would refuse every real
    // size.
    if (largest > 0) fw::DDV_MinMaxFloat(dx, width, 0.0f, largest);
    fw::DDX_Text(dx, IDC_HEIGHT, height);
    if (largest > 0) fw::DDV_MinMaxFloat(dx, height, 0.0f, largest);
    fw::DDX_Radio(dx, IDC_SINGLE_LABEL, replication);
}

bool TWizNameLocationPg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_NEXT);
    return true;
}

void TWizNameLocationPg::LoadFrom(const CLabelObj* object, const CDataSource* source) {
    if (source) fieldName = source->GetName();
    if (object) {
        const TwRect box = object->GetBoundingBox();
        width = TwipsToUnits(box.right - box.left, UnitKind(GetUnits()));
        // Top may be the smaller of the two, hence the absolute value: a top of 1000 and a bottom
        // of 2440 give 1440 twips, one inch.
        height = TwipsToUnits(std::abs(box.bottom - box.top), UnitKind(GetUnits()));
        // A value that no button stands for is dropped, and the member keeps what it had.
        if (object->GetReplication() >= 0 && object->GetReplication() <= kLastReplication)
            replication = object->GetReplication();
    }
    if (IsCreated()) UpdateData(false);
}

void TWizNameLocationPg::SaveTo(CLabelObj* object, CDataSource* source) {
    if (IsCreated()) UpdateData(true);
    if (source) source->SetName(fieldName);
    if (!object) return;
    TwRect box = object->GetBoundingBox();
    // The left and upper edges stay; y grows upward, so the upper edge is the larger of top and bottom.
    box.right = box.left + UnitsToTwips(width, UnitKind(GetUnits()));
    // Must come before the bottom is set, since it needs the old one. With top 1000, bottom 3000
    // and a new height of 1440 twips, top becomes 3000 and bottom 1560.
    box.top = std::max(box.top, box.bottom);
    box.bottom = box.top - UnitsToTwips(height, UnitKind(GetUnits()));
    object->SetRect(box, false);
    object->SetReplication(replication, false);
}
