#include "wizards/database/TDatabaseWizard.h"

#include "qvd32/label/TDataSource.h"
#include "wizards/database/DatabaseConnections.h"
#include "wizards/database/TDbConnectionKinds.h"
#include "wizards/database/TDbLastSettings.h"
#include "wizards/database/TDbSettingsPageBase.h"

namespace {
constexpr unsigned kIdsDatabaseWizardCaption = 90404;
const QString kLastSettingsSection = QStringLiteral("Last Saved Connection Settings");
} // namespace

TDatabaseWizard::TDatabaseWizard(QWidget* parent, int mode) : TDatabaseWizard(kLastSettingsSection, parent, mode) {}

TDatabaseWizard::TDatabaseWizard(const QString& settingsName, QWidget* parent, int)
    : TWizardBase(kIdsDatabaseWizardCaption, parent, 0), settingsName_(settingsName) {
    InstallDatabaseConnections();
    AddPage(&typePage_);
    SetConnectionString(TDbLastSettings::Load(settingsName_));
}

TDatabaseWizard::~TDatabaseWizard() = default;

void TDatabaseWizard::SetConnectionString(const QString& connectionString) {
    initial_ = connectionString;
    if (const TDbConnectionKind* kind = TDbConnectionKinds::ForConnectionString(connectionString))
        typePage_.SetKind(kind);
    if (settingsPage_ && settingsKind_ == TDbConnectionKinds::ForConnectionString(connectionString))
        settingsPage_->LoadFrom(connectionString);
}

QString TDatabaseWizard::GetConnectionString() const {
    return settingsPage_ ? settingsPage_->GetConnectionString() : initial_;
}

void TDatabaseWizard::SetConnectionName(const QString& name) {
    testPage_.name = name;
}

void TDatabaseWizard::SetInitialStatusMessage(const QString& text) {
    testPage_.SetInitialStatus(text);
}

void TDatabaseWizard::OnConnectionKindChosen(const TDbConnectionKind& kind) {
    // The same kind again keeps what was entered on its page.
    if (settingsPage_ && settingsKind_ == &kind && GetPageIndex(settingsPage_.get()) >= 0) return;
    while (GetPageCount() > 1)
        RemovePage(GetPageCount() - 1);
    settingsPage_ = kind.MakePage();
    settingsKind_ = &kind;
    if (TDbConnectionKinds::ForConnectionString(initial_) == &kind) settingsPage_->LoadFrom(initial_);
    AddPage(settingsPage_.get());
    AddPage(&testPage_);
}

QString TDatabaseWizard::SuggestedName() const {
    return settingsPage_ ? settingsPage_->SuggestedName() : QString();
}

void TDatabaseWizard::OnWizardFinish() {
    TWizardPageBase* page = GetActivePage();
    if (page != &testPage_ || !testPage_.OnWizardFinish()) return;
    const QString connectionString = GetConnectionString();
    result_ = std::make_unique<TDataSource>(testPage_.name.trimmed(), connectionString);
    TDbLastSettings::Save(settingsName_, connectionString);
    EndDialog(fw::ID_WIZFINISH);
}

std::unique_ptr<TDataSource> TDatabaseWizard::TakeDataSource() {
    return std::move(result_);
}
