/*
 * Edits the fixed text of a constant data source, passing it between the source, the member text
 * and the edit control. The member holds the text while there is no window: LoadFrom fills it and
 * SaveTo writes it out, each exchanging it with the edit when the page has been created.
 */
#include "wizards/dataobject/TWizConstantPg.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "proofread/IProofreader.h"
#include "qvd32/data/CDataSource.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsConstantCaption = 90468;
constexpr unsigned kIdsConstantIntro = 90469;
} // namespace

TWizConstantPg::TWizConstantPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsConstantCaption));
}

TWizConstantPg::~TWizConstantPg() {
    // The checker underlines in one window at a time: it lets go of this one before the edit goes.
    if (IProofreader* checker = GetSpellingChecker(); checker && attached_) checker->AttachToWindow(nullptr);
}

bool TWizConstantPg::OnInitDialog() {
    TWizardPageBase::OnInitDialog();
    const TPreferences* preferences = GetPreferences();
    if (IProofreader* checker = GetSpellingChecker(); checker && preferences && preferences->spellCheckAsYouType) {
        checker->AttachToWindow(GetDlgItem(IDC_TEXT));
        // Remembered so that the destructor detaches the shared checker only if this page attached
        // it.
        attached_ = true;
    }
    return true;
}

void TWizConstantPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsConstantIntro), this));
    layout->addWidget(AddControl<QPlainTextEdit>(IDC_TEXT), 1);
}

void TWizConstantPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_TEXT, text);
}

bool TWizConstantPg::OnSetActive() {
    // No Next here: this page ends the wizard.
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH);
    return true;
}

void TWizConstantPg::LoadFrom(CDataSource* source) {
    // A null source leaves the text as it is.
    if (source) text = source->GetCurrentData();
    if (IsCreated()) UpdateData(false);
}

void TWizConstantPg::SaveTo(CDataSource* source) {
    if (IsCreated()) UpdateData(true);
    if (source) source->SetData(text, false);
}
