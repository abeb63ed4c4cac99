/*
 * Edits how a bar code's text is shown and previews the outcome. The public members are the
 * exchange point: LoadFrom fills them from a bar code, UpdateData moves them to or from the
 * controls, and SaveTo writes them into whichever bar code it is given. A click on one of the
 * options runs UpdatePreview, which sends the current choice through SaveTo into the preview's own
 * object. LoadFrom may be called before or after the controls exist.
 */
#include "wizards/barcode/TBCWizHumanReadablePg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "properties/data/CDataObjPreview.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/C2DBarCode.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsHumanPgHumanReadableCaption = 90448;
constexpr unsigned kIdsHumanPgPrintHumanReadable = 90449;
constexpr unsigned kIdsHumanPgPlacementGroup = 90438;
constexpr unsigned kIdsHumanPgAbove = 90441;
constexpr unsigned kIdsHumanPgBelow = 90473;
constexpr unsigned kIdsHumanPgAlignmentGroup = 90491;
constexpr unsigned kIdsHumanPgLeft = 90486;
constexpr unsigned kIdsHumanPgCenter = 90487;
constexpr unsigned kIdsHumanPgRight = 90488;
constexpr unsigned kIdsHumanPgFull = 90489;
// The zero-based position of the last alignment button: left 0, centre 1, right 2, full 3.
constexpr int kLastHumanAlignment = 3;
} // namespace

TBCWizHumanReadablePg::TBCWizHumanReadablePg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsHumanPgHumanReadableCaption));
}

void TBCWizHumanReadablePg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddControl<QCheckBox>(IDC_PRINT, fw::Str(kIdsHumanPgPrintHumanReadable)));
    auto* placement = new QGroupBox(fw::Str(kIdsHumanPgPlacementGroup), this);
    auto* placementRow = new QHBoxLayout(placement);
    placementRow->addWidget(AddControl<QRadioButton>(IDC_ABOVE, fw::Str(kIdsHumanPgAbove)));
    placementRow->addWidget(AddControl<QRadioButton>(IDC_BELOW, fw::Str(kIdsHumanPgBelow)));
    RegisterRadioGroup(IDC_ABOVE, {IDC_ABOVE, IDC_BELOW});
    layout->addWidget(placement);
    auto* alignment = new QGroupBox(fw::Str(kIdsHumanPgAlignmentGroup), this);
    auto* alignmentRow = new QHBoxLayout(alignment);
    for (const auto& [id, text] : {std::pair{IDC_LEFT, kIdsHumanPgLeft},
                                   {IDC_CENTER, kIdsHumanPgCenter},
                                   {IDC_RIGHT, kIdsHumanPgRight},
                                   {IDC_FULL, kIdsHumanPgFull}})
        alignmentRow->addWidget(AddControl<QRadioButton>(id, fw::Str(text)));
    // The order of this list decides the number that DDX_Radio exchanges with alignment, so it
    // must stay in step with the justification values of the bar code.
    RegisterRadioGroup(IDC_LEFT, {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL});
    layout->addWidget(alignment);
    preview_ = AddControl<CDataObjPreview>(IDC_PREVIEW);
    preview_->setMinimumHeight(90);
    layout->addWidget(preview_, 1);
    for (int id : {IDC_PRINT, IDC_ABOVE, IDC_BELOW, IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL})
        OnClicked(id, [this] { UpdatePreview(); });
}

bool TBCWizHumanReadablePg::OnInitDialog() {
    // Must come before UpdatePreview, which reads the controls back into the members and would
    // otherwise overwrite the loaded values.
    UpdateData(false);
    // A two-dimensional symbol places its comment above or below; it has no alignment.
    for (int id : {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL})
        EnableItem(id, !twoDimensional);
    if (preview_ && loaded_) preview_->SetObject(loaded_, nullptr);
    UpdatePreview();
    return true;
}

void TBCWizHumanReadablePg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_PRINT, print);
    fw::DDX_Radio(dx, IDC_ABOVE, placement);
    fw::DDX_Radio(dx, IDC_LEFT, alignment);
}

bool TBCWizHumanReadablePg::OnSetActive() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    // Without data pages to follow, Finish is offered in place of Next. A wizard of another kind,
    // or none, counts as having them.
    const bool dataPages = !wizard || wizard->GetShowDataPages();
    SetWizardButtons(fw::PSWIZB_BACK | (dataPages ? fw::PSWIZB_NEXT : fw::PSWIZB_FINISH));
    return true;
}

void TBCWizHumanReadablePg::UpdatePreview() {
    if (!IsCreated() || !preview_) return;
    UpdateData(true);
    auto* shown = dynamic_cast<CBarCode*>(preview_->GetObject());
    // The members are already up to date here, even when there is no bar code to show.
    if (!shown) return;
    // The settings go in before the preview text is asked for, so the text is taken from an object
    // that already has them. It then goes to the data source and, for a two-dimensional symbol,
    // into the comment.
    SaveTo(shown);
    QString text;
    shown->GetPreviewText(text);
    if (CDataSource* source = preview_->GetDataSource()) source->SetData(text, false);
    if (auto* symbol = dynamic_cast<C2DBarCode*>(shown)) symbol->SetComment(text, false);
    preview_->update();
}

void TBCWizHumanReadablePg::LoadFrom(const CBarCode* barCode, CQVDLabel* label) {
    if (!barCode) return;
    // Only the pointer is kept, and OnInitDialog uses it later, so the bar code must still exist
    // when the page is created.
    loaded_ = barCode;
    label_ = label;
    print = barCode->printHR ? 1 : 0;
    placement = barCode->hrBelow ? 1 : 0;
    if (barCode->GetJustification() <= kLastHumanAlignment) alignment = barCode->GetJustification();
    if (const auto* symbol = dynamic_cast<const C2DBarCode*>(barCode)) {
        twoDimensional = true;
        // Replaces the value taken from hrBelow: for these symbols the position of the comment
        // counts.
        placement = symbol->GetCommentBelow() ? 1 : 0;
    }
    // The controls already exist, so they are filled again from the new values.
    if (IsCreated()) OnInitDialog();
}

// Reads the members, not the controls: call UpdateData(true) first if the page has been created.
void TBCWizHumanReadablePg::SaveTo(CBarCode* barCode) {
    if (!barCode) return;
    barCode->printHR = print;
    barCode->hrBelow = placement;
    // The range test precedes the cast because -1, no button chosen, would turn into 255.
    if (alignment >= 0 && alignment <= kLastHumanAlignment) barCode->SetJustification(quint8(alignment), false);
    if (auto* symbol = dynamic_cast<C2DBarCode*>(barCode)) symbol->SetCommentBelow(placement, false);
}
