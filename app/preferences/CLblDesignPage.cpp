/*
 * Builds the label design page and translates between the flags of the preference record and the
 * button positions of three radio pairs. CreateControls registers each pair under its first
 * button's id, and DoDataExchange uses that same id to move the chosen position. The replication
 * colour has no edit control: it lives in a colour box, is exchanged by hand and is changed
 * through a colour dialog that refreshes the page.
 */
#include "app/preferences/CLblDesignPage.h"

#include "app/controls/CColorBox.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsLabelDesignCaption = 91800;
constexpr unsigned kIdsReplicationColor = 91810;
// Start of the radio button texts: 91811 to 91814 serve the first two pairs and 91816 and 91817
// the third, with the check box text 91815 in between.
constexpr unsigned kIdsRowsFirst = 91811;
constexpr unsigned kIdsPrintOrderGroup = 91818;
constexpr unsigned kIdsDesignGroup = 91819;
constexpr unsigned kIdsPositionGroup = 91820;
constexpr unsigned kIdsNonPrintable = 91815;
} // namespace

CLblDesignPage::CLblDesignPage(QWidget* parent) : CPrefPage(IDD, kIdsLabelDesignCaption, parent) {}

void CLblDesignPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* colourRow = new QHBoxLayout;
    auto* box = AddControl<CColorBox>(IDC_REPLICATION_BOX);
    box->setFixedSize(48, 22);
    colourRow->addWidget(box);
    colourRow->addWidget(AddControl<QPushButton>(IDC_REPLICATION_COLOR, fw::Str(kIdsReplicationColor)));
    colourRow->addStretch(1);
    layout->addLayout(colourRow);
    // Three radio pairs, each in its group: (group caption, first button's text id, first id, second id).
    const auto pair = [this, layout](unsigned group, unsigned firstText, int first, int second) {
        auto* frame = new QGroupBox(fw::Str(group), this);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(AddControl<QRadioButton>(first, fw::Str(firstText), frame));
        // The second button's text has to follow the first one's directly.
        row->addWidget(AddControl<QRadioButton>(second, fw::Str(firstText + 1), frame));
        row->addStretch(1);
        RegisterRadioGroup(first, {first, second});
        layout->addWidget(frame);
    };
    pair(kIdsPrintOrderGroup, kIdsRowsFirst, IDC_ROWS_FIRST, IDC_COLUMNS_FIRST);
    pair(kIdsDesignGroup, kIdsRowsFirst + 2, IDC_FULL_PAGE, IDC_SINGLE_LABEL);
    // The offset is 5, not 4, to step over the check box text: 91811 + 5 = 91816.
    pair(kIdsPositionGroup, kIdsRowsFirst + 5, IDC_CENTER, IDC_TOP_LEFT);
    layout->addWidget(AddControl<QCheckBox>(IDC_NON_PRINTABLE, fw::Str(kIdsNonPrintable)));
    layout->addStretch(1);
    OnClicked(IDC_REPLICATION_COLOR, [this] { OnReplicationColor(); });
}

void CLblDesignPage::DoDataExchange(fw::DataExchange& dx) {
    auto* box = Item<CColorBox>(IDC_REPLICATION_BOX);
    // The colour box is exchanged directly, so the direction has to be tested here.
    if (dx.m_bSaveAndValidate)
        replicationColor = box->GetColor();
    else
        box->SetColor(replicationColor);
    fw::DDX_Radio(dx, IDC_ROWS_FIRST, printOrder);
    fw::DDX_Radio(dx, IDC_FULL_PAGE, designMode);
    fw::DDX_Check(dx, IDC_NON_PRINTABLE, showNonPrintable);
    fw::DDX_Radio(dx, IDC_CENTER, labelPosition);
}

void CLblDesignPage::OnReplicationColor() {
    // Reads all controls into the fields first. The closing UpdateData(false) rewrites every
    // control from the fields and would otherwise undo choices made since the last exchange. If
    // the exchange fails, the dialog is not opened.
    if (!UpdateData(true)) return;
    // A cancelled dialog returns no colour and the field keeps the old one.
    if (const std::optional<fw::ColorRef> chosen = fw::ChooseColor(replicationColor, this)) replicationColor = *chosen;
    UpdateData(false);
}

void CLblDesignPage::LoadPreferences(const TPreferences& preferences) {
    replicationColor = preferences.replicationColor;
    // The record holds flags, the page holds button positions, and the first button is position 0:
    // a non-zero flag gives 0, a zero flag gives 1.
    printOrder = preferences.printRowsFirst ? 0 : 1;
    designMode = preferences.fullPageDesign ? 0 : 1;
    showNonPrintable = preferences.showNonPrintableArea;
    labelPosition = preferences.centerLabel ? 0 : 1;
}

void CLblDesignPage::SavePreferences(TPreferences& preferences) {
    // Written as zero whatever the record held before.
    preferences.reserved1 = 0;
    preferences.replicationColor = replicationColor;
    // Position -1, no button chosen, is stored as 0 here and in fullPageDesign, the same as the
    // second button.
    preferences.printRowsFirst = printOrder == 0 ? 1 : 0;
    preferences.fullPageDesign = designMode == 0 ? 1 : 0;
    preferences.showNonPrintableArea = showNonPrintable;
    // With neither button chosen the field keeps its value.
    if (labelPosition == 0) preferences.centerLabel = 1;
    if (labelPosition == 1) preferences.centerLabel = 0;
}
