/*
 * Lets the user choose the kind of data source and whether its value is asked for at print time.
 * LoadFrom keeps the prompt flag, the kind and a duplicate of the source; SaveTo writes the flag
 * and the duplicate's prompt format and scenarios into the source it is given. They therefore
 * survive a change of kind, for which the wizard starts from an empty source. A new choice in the
 * list goes through KindChanged, which updates the description and the prompt controls, and Next
 * hands the kind to the wizard.
 */
#include "wizards/dataobject/TWizDataSourcePg.h"

#include "datasources/prompts/CPromptOptionsDlg.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "properties/CPropInterface.h"
#include "properties/data/CDataTypeList.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsSourcePgTypeCaption = 90461;
constexpr unsigned kIdsSourcePgTypeIntro = 90462;
constexpr unsigned kIdsSourcePgDataTypeGroup = 90463;
constexpr unsigned kIdsSourcePgDescriptionGroup = 90464;
constexpr unsigned kIdsSourcePgPromptAtPrint = 90465;
constexpr unsigned kIdsSourcePgPromptExplained = 90466;
constexpr unsigned kIdsSourcePgPromptOptions = 91634;

// Gives the string id of the text shown under the list; 0 stands for a kind without one, and
// KindChanged then shows an empty line.
unsigned DescriptionOf(int kind) {
    switch (kind) {
    case kSourceConstant:
        return 39056;
    case kSourceSerialNumber:
        return 39057;
    case kSourceLink:
        return 39058;
    case kSourceDateTime:
        return 39059;
    case kSourceDatabase:
        return 39060;
    case kSourceFormula:
        return 39061;
    default:
        return 0;
    }
}
} // namespace

TWizDataSourcePg::TWizDataSourcePg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsSourcePgTypeCaption));
}

TWizDataSourcePg::~TWizDataSourcePg() = default;

void TWizDataSourcePg::LoadFrom(CDataSource* source) {
    if (!source) return;
    prompt = source->GetPromptAtPrint() ? 1 : 0;
    copy_ = CObjectFactory::DuplicateDataSource(source);
    loadedKind_ = CPropInterface::GetDataSourceKind(source);
    if (IsCreated()) OnInitDialog();
}

void TWizDataSourcePg::SaveTo(CDataSource* source) {
    if (IsCreated()) UpdateData(true);
    if (!source) return;
    // A ticked box is not enough: the source itself must also be able to prompt, else the flag is
    // stored as off.
    source->SetPromptAtPrint(prompt != 0 && source->CanPromptAtPrint(), false);
    // Without a duplicate there are no prompt options to pass on, and the source keeps its own.
    if (!copy_) return;
    source->GetPromptFieldFormat() = copy_->GetPromptFieldFormat();
    source->GetOrvaneExecutionScenarios() = copy_->GetOrvaneExecutionScenarios();
}

int TWizDataSourcePg::GetKind() const {
    // Until the controls exist, the kind found by LoadFrom answers.
    return list_ ? list_->GetKind() : loadedKind_;
}

void TWizDataSourcePg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(fw::Str(kIdsSourcePgTypeIntro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* kinds = new QGroupBox(fw::Str(kIdsSourcePgDataTypeGroup), this);
    auto* kindsLayout = new QVBoxLayout(kinds);
    // The list is built from constantOnly_ here, so SetConstantOnly has to be called before the
    // page is created.
    list_ = new CDataTypeList(constantOnly_ ? kDataTypesConstantOnly : kDataTypesAll, kinds);
    kindsLayout->addWidget(list_);
    RegisterControl(IDC_KINDS, list_);
    layout->addWidget(kinds, 1);
    auto* description = new QGroupBox(fw::Str(kIdsSourcePgDescriptionGroup), this);
    auto* descriptionLayout = new QVBoxLayout(description);
    auto* text = AddControl<QLabel>(IDC_DESCRIPTION);
    text->setWordWrap(true);
    text->setMinimumHeight(36);
    descriptionLayout->addWidget(text);
    layout->addWidget(description);
    auto* promptRow = new QHBoxLayout;
    promptRow->addWidget(AddControl<QCheckBox>(IDC_PROMPT, fw::Str(kIdsSourcePgPromptAtPrint)));
    promptRow->addWidget(AddControl<QPushButton>(IDC_PROMPT_OPTIONS, fw::Str(kIdsSourcePgPromptOptions)));
    promptRow->addStretch(1);
    layout->addLayout(promptRow);
    layout->addWidget(AddControl<QLabel>(IDC_PROMPT_TEXT, fw::Str(kIdsSourcePgPromptExplained)));
    OnNotify(IDC_KINDS, fw::Notify::SelChange, [this] { KindChanged(); });
    OnClicked(IDC_PROMPT, [this] { UpdatePromptOptions(); });
    OnClicked(IDC_PROMPT_OPTIONS, [this] { OnPromptOptions(); });
}

bool TWizDataSourcePg::OnInitDialog() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    // Kinds whose page this wizard does not have are not offered.
    for (int row = list_->count() - 1; row >= 0; --row) {
        const int kind = list_->item(row)->data(Qt::UserRole).toInt();
        if (wizard && !wizard->OffersKind(kind)) delete list_->takeItem(row);
    }
    // The working source comes first because the wizard may have changed its kind since LoadFrom
    // noted loadedKind_.
    const int kind = wizard && wizard->GetWorkingDataSource()
                         ? CPropInterface::GetDataSourceKind(wizard->GetWorkingDataSource())
                         : loadedKind_;
    list_->SetKind(kind);
    // The box must hold the loaded flag before KindChanged runs, which enables the options button
    // by reading it.
    UpdateData(false);
    KindChanged();
    return true;
}

bool TWizDataSourcePg::PromptOffered(int kind) const {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (wizard && !wizard->OffersPrompt()) return false;
    // Links and formulas get their value from other sources, so there is nothing to ask for.
    return kind != kSourceLink && kind != kSourceFormula;
}

void TWizDataSourcePg::KindChanged() {
    const int kind = GetKind();
    const unsigned description = DescriptionOf(kind);
    SetDlgItemText(IDC_DESCRIPTION, description ? fw::Str(description) : QString());
    const bool offered = PromptOffered(kind);
    ShowItem(IDC_PROMPT, offered);
    ShowItem(IDC_PROMPT_TEXT, offered);
    ShowItem(IDC_PROMPT_OPTIONS, offered);
    UpdatePromptOptions();
}

void TWizDataSourcePg::UpdatePromptOptions() {
    EnableItem(IDC_PROMPT_OPTIONS, IsDlgButtonChecked(IDC_PROMPT) != 0);
}

void TWizDataSourcePg::OnPromptOptions() {
    // When no source was loaded, a blank one holds the options until SaveTo copies them out.
    if (!copy_) copy_ = std::make_unique<CDataSource>();
    CPromptOptionsDlg::Edit(*copy_);
}

void TWizDataSourcePg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_PROMPT, prompt);
}

bool TWizDataSourcePg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_NEXT);
    return true;
}

int TWizDataSourcePg::OnWizardNext() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (!wizard) return -1;
    // Appends the kind's page before the wizard moves on, so that Next has a page to go to.
    wizard->OnDataSourceKindChosen(GetKind(), this);
    // Kinds that are never asked for at print time store no prompt.
    if (!PromptOffered(GetKind())) {
        // Both are cleared because SaveTo reads the box back into the member; clearing the member
        // alone would be undone there.
        prompt = 0;
        CheckDlgButton(IDC_PROMPT, 0);
    }
    return 0;
}
