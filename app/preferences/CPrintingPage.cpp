/*
 * Edits the printer switches, the page offsets, the action for each print summary entry and the
 * path of the viewer program. Controls are built in loops over consecutive ids or over
 * kActionCombos, and the same index picks the label, the control and the array element, so the
 * orders must agree. LoadPreferences and SavePreferences convert between the record and the
 * members, while DoDataExchange connects the members with the controls.
 */
#include "app/preferences/CPrintingPage.h"

#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/docview/file_prompt.h"
#include "view/print/CPrintSummaryCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsPrintingCaption = 91804;
// First of six consecutive texts, 91855 to 91860, in the order of the check box ids.
constexpr unsigned kIdsOverridePaper = 91855;
constexpr unsigned kIdsOffsets = 91861;
// The side offset's label is the next id, 91863.
constexpr unsigned kIdsTop = 91862;
constexpr unsigned kIdsPrintingInches = 91854;
// First of eight consecutive texts, 91864 to 91871, in the order of kActionCombos.
constexpr unsigned kIdsClippedObjects = 91864;
constexpr unsigned kIdsViewer = 91872;
constexpr unsigned kIdsViewerBrowse = 91873;
constexpr unsigned kIdsPrintSummaryGroup = 91874;
constexpr unsigned kIdsApplications = 32803;
} // namespace

CPrintingPage::CPrintingPage(QWidget* parent) : CPrefPage(IDD, kIdsPrintingCaption, parent) {}

void CPrintingPage::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* checkColumn = new QVBoxLayout;
    // The ids from IDC_OVERRIDE_PAPER to IDC_DITHER must stay without gaps: the distance from the
    // first one selects the text here and the element of checks in DoDataExchange.
    for (int id = IDC_OVERRIDE_PAPER; id <= IDC_DITHER; ++id)
        checkColumn->addWidget(AddControl<QCheckBox>(id, fw::Str(kIdsOverridePaper + (id - IDC_OVERRIDE_PAPER))));
    top->addLayout(checkColumn, 1);
    auto* offsets = new QGroupBox(fw::Str(kIdsOffsets), this);
    auto* offsetGrid = new QGridLayout(offsets);
    for (const int id : {IDC_TOP_OFFSET, IDC_SIDE_OFFSET}) {
        const int row = id - IDC_TOP_OFFSET;
        offsetGrid->addWidget(new QLabel(fw::Str(kIdsTop + row), offsets), row, 0);
        offsetGrid->addWidget(AddControl<QLineEdit>(id, offsets), row, 1);
        offsetGrid->addWidget(new QLabel(fw::Str(kIdsPrintingInches), offsets), row, 2);
    }
    top->addWidget(offsets, 0, Qt::AlignTop);
    layout->addLayout(top);
    auto* summary = new QGroupBox(fw::Str(kIdsPrintSummaryGroup), this);
    auto* summaryGrid = new QGridLayout(summary);
    for (size_t i = 0; i < kActionCombos.size(); ++i) {
        // Four entries go in each column pair, label then combo: entry 5 lands in row 1 with its
        // label in column 2 and its combo in column 3.
        const int row = int(i % 4);
        const int column = int(i / 4) * 2;
        summaryGrid->addWidget(new QLabel(fw::Str(kIdsClippedObjects + unsigned(i)), summary), row, column);
        summaryGrid->addWidget(AddControl<CPrintSummaryCombo>(kActionCombos[i], summary), row, column + 1);
    }
    layout->addWidget(summary);
    auto* viewerRow = new QHBoxLayout;
    viewerRow->addWidget(new QLabel(fw::Str(kIdsViewer), this));
    viewerRow->addWidget(AddControl<QLineEdit>(IDC_VIEWER), 1);
    viewerRow->addWidget(AddControl<QPushButton>(IDC_BROWSE, fw::Str(kIdsViewerBrowse)));
    layout->addLayout(viewerRow);
    layout->addStretch(1);
    OnClicked(IDC_BROWSE, [this] { OnBrowseViewer(); });
}

void CPrintingPage::DoDataExchange(fw::DataExchange& dx) {
    for (int id = IDC_OVERRIDE_PAPER; id <= IDC_DITHER; ++id)
        fw::DDX_Check(dx, id, checks[size_t(id - IDC_OVERRIDE_PAPER)]);
    fw::DDX_Text(dx, IDC_TOP_OFFSET, topOffset);
    fw::DDX_Text(dx, IDC_SIDE_OFFSET, sideOffset);
    // The combo ids are not in numeric order (1074 comes before 1073), so they are reached through
    // the array rather than counted up from the first.
    for (size_t i = 0; i < kActionCombos.size(); ++i) {
        auto* combo = Item<CPrintSummaryCombo>(kActionCombos[i]);
        if (dx.m_bSaveAndValidate)
            actions[i] = combo->GetValue();
        else
            combo->SetValue(actions[i]);
    }
    fw::DDX_Text(dx, IDC_VIEWER, viewerPath);
}

void CPrintingPage::OnBrowseViewer() {
    // Reading the controls first makes the prompt start from the path typed so far and keeps the
    // other edits, which the UpdateData(false) below would otherwise overwrite with old member
    // values. A refused value ends the browse here.
    if (!UpdateData(true)) return;
    // Programs on this system carry no extension: every file is offered.
    fw::FilePromptRequest request{true, viewerPath, fw::Str(kIdsApplications) + QStringLiteral(" (*)")};
    const QString chosen = fw::PromptFileName(this, request);
    // An empty name means nothing was chosen, and the path stays as it was.
    if (chosen.isEmpty()) return;
    viewerPath = chosen;
    UpdateData(false);
}

void CPrintingPage::LoadPreferences(const TPreferences& preferences) {
    // The order is that of the check box ids, and SavePreferences takes the elements apart by the
    // same positions.
    checks = {preferences.overridePaperSize, preferences.usePrinterCopies,  preferences.simulateColor,
              preferences.usePclCommands,    preferences.optimizeForRaster, preferences.ditherPictures};
    // The offsets are in inches whatever unit the documents use: 720 twips become 0.5.
    topOffset = TwipsToUnits(preferences.topOffset, kUnitInches);
    sideOffset = TwipsToUnits(preferences.sideOffset, kUnitInches);
    actions = preferences.printSummaryActions;
    viewerPath = preferences.viewerPath;
}

void CPrintingPage::SavePreferences(TPreferences& preferences) {
    preferences.overridePaperSize = checks[0];
    preferences.usePrinterCopies = checks[1];
    preferences.simulateColor = checks[2];
    preferences.usePclCommands = checks[3];
    preferences.optimizeForRaster = checks[4];
    preferences.ditherPictures = checks[5];
    preferences.topOffset = UnitsToTwips(topOffset, kUnitInches);
    preferences.sideOffset = UnitsToTwips(sideOffset, kUnitInches);
    preferences.printSummaryActions = actions;
    preferences.viewerPath = viewerPath;
}
