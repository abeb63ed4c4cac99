/*
 * Leads the user from a connection kind through that kind's settings to a test page, and turns the
 * outcome into a TDataSource. The settings page is made anew for the chosen kind, so the page list
 * is rebuilt in OnConnectionKindChosen. Values may arrive before that page exists; they are held
 * in initial_ and the two logins and loaded when it is made. In the server login mode the kind is
 * fixed, and the wizard starts directly on the settings page. The result exists only after a
 * successful Finish.
 */
#include "wizards/database/TDatabaseWizard.h"

#include "qvd32/label/TDataSource.h"
#include "wizards/database/ConnectionStringParts.h"
#include "wizards/database/DatabaseConnections.h"
#include "wizards/database/TDbConnectionKinds.h"
#include "wizards/database/TDbLastSettings.h"
#include "wizards/database/TDbSettingsPageBase.h"

namespace {
constexpr unsigned kIdsDatabaseWizardCaption = 90404;
const QString kLastSettingsSection = QStringLiteral("Last Saved Connection Settings");
} // namespace

TDatabaseWizard::TDatabaseWizard(QWidget* parent, int mode) : TDatabaseWizard(kLastSettingsSection, parent, mode) {}

TDatabaseWizard::TDatabaseWizard(const QString& settingsName, QWidget* parent, int mode)
    : TWizardBase(kIdsDatabaseWizardCaption, parent, 0), settingsName_(settingsName) {
    InstallDatabaseConnections();
    const TDbConnectionKind* server = TDbConnectionKinds::WorkflowServer();
    if (mode == kServerConnection && server) {
        // The login comes from the preferences or the label (never from the last settings of other kinds).
        serverLogin_ = true;
        setWindowTitle(settingsName);
        typePage_.SetKind(server);
        // Adds the settings and test pages; the type page is never added in this mode, so the
        // settings page has index 0 and is shown first.
        OnConnectionKindChosen(*server);
        testPage_.SetLoginOnly(true);
        return;
    }
    AddPage(&typePage_);
    // Only a starting point: a caller's own SetConnectionString before the wizard runs replaces
    // it.
    SetConnectionString(TDbLastSettings::Load(settingsName_));
}

TDatabaseWizard::~TDatabaseWizard() = default;

void TDatabaseWizard::SetConnectionString(const QString& connectionString) {
    // Kept even when no settings page exists yet, because OnConnectionKindChosen loads it once its
    // kind is chosen. A settings page of another kind is left alone.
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
    // A connection of the label is being edited: its name matters again.
    testPage_.SetLoginOnly(false);
    testPage_.name = name;
}

void TDatabaseWizard::SetInitialStatusMessage(const QString& text) {
    // The text goes to the page the user sees first in the server login, and to the test page
    // otherwise.
    if (serverLogin_ && settingsPage_)
        settingsPage_->ShowStatus(text);
    else
        testPage_.SetInitialStatus(text);
}

void TDatabaseWizard::SetDefaultWebSvcInfo(const QString& server, const QString& userName, const QString& password,
                                           const QString& serviceName, int groupTypeId, bool) {
    savedLogin_ = {server, userName, password, serviceName, groupTypeId};
    LoadWebServiceLogin();
}

void TDatabaseWizard::EnableOrvaneConnection(bool, const QString& server, const QString& userName,
                                             const QString& password, int groupTypeId, const QString& serviceName,
                                             const QString& clientToken, const QString& applicationId,
                                             const QString& applicationModuleId, const QString& culture) {
    // Stored apart from the login of SetDefaultWebSvcInfo, so the two calls may come in either
    // order: the merged login is worked out afresh each time.
    connectLogin_ = {server, userName, password, serviceName, groupTypeId};
    clientIdentity_ = {clientToken, applicationId, applicationModuleId, culture};
    LoadWebServiceLogin();
}

// Merges the two logins field by field, the one from EnableOrvaneConnection going first. If it has
// server "alpha" and no user, and the saved one has server "beta" and user "clerk", the result
// holds Server=alpha;UID=clerk. A group of -1 means none; if both are -1 the value is empty and
// JoinConnectionParts leaves the part out.
QString TDatabaseWizard::GetWebServiceConnectionString() const {
    const auto pick = [](const QString& preferred, const QString& saved) {
        return preferred.isEmpty() ? saved : preferred;
    };
    const int group = connectLogin_.groupTypeId != -1 ? connectLogin_.groupTypeId : savedLogin_.groupTypeId;
    const TDbConnectionKind* server = TDbConnectionKinds::WorkflowServer();
    return JoinConnectionParts({{QStringLiteral("Driver"), server ? server->Driver() : QString()},
                                {QStringLiteral("Server"), pick(connectLogin_.server, savedLogin_.server)},
                                {QStringLiteral("UID"), pick(connectLogin_.userName, savedLogin_.userName)},
                                {QStringLiteral("PWD"), pick(connectLogin_.password, savedLogin_.password)},
                                {QStringLiteral("GroupTypeId"), group == -1 ? QString() : QString::number(group)},
                                {QStringLiteral("Service"), pick(connectLogin_.serviceName, savedLogin_.serviceName)}});
}

void TDatabaseWizard::LoadWebServiceLogin() {
    // Without a server settings page nothing is loaded now; OnConnectionKindChosen fetches the
    // login when it makes one.
    if (settingsPage_ && settingsKind_ && settingsKind_->IsWorkflowServer())
        settingsPage_->LoadFrom(GetWebServiceConnectionString());
}

void TDatabaseWizard::FixSaveWorkflowPreferences() {
    if (settingsPage_) settingsPage_->FixSaveWorkflowSettings();
}

bool TDatabaseWizard::IsSaveKDWDbActive() const {
    // False until the wizard has finished, as result_ is set only in OnWizardFinish.
    return result_ && settingsKind_ && settingsKind_->IsWorkflowServer() && settingsPage_ &&
           settingsPage_->IsSaveWorkflowSettings();
}

void TDatabaseWizard::OnConnectionKindChosen(const TDbConnectionKind& kind) {
    // The same kind again keeps what was entered on its page.
    if (settingsPage_ && settingsKind_ == &kind && GetPageIndex(settingsPage_.get()) >= 0) return;
    // Drops everything after the first page, last one first. This must come before settingsPage_
    // is replaced: the wizard holds plain pointers, and the assignment destroys the old page.
    while (GetPageCount() > 1)
        RemovePage(GetPageCount() - 1);
    settingsPage_ = kind.MakePage();
    settingsKind_ = &kind;
    if (kind.IsWorkflowServer()) settingsPage_->LoadFrom(GetWebServiceConnectionString());
    // Loaded after the login, so that the settings of a server connection being edited are applied
    // last.
    if (TDbConnectionKinds::ForConnectionString(initial_) == &kind) settingsPage_->LoadFrom(initial_);
    AddPage(settingsPage_.get());
    AddPage(&testPage_);
}

QString TDatabaseWizard::SuggestedName() const {
    return settingsPage_ ? settingsPage_->SuggestedName() : QString();
}

void TDatabaseWizard::OnWizardFinish() {
    TWizardPageBase* page = GetActivePage();
    // Finish counts only on the test page, and that page may still refuse; the wizard then stays
    // open with no new result.
    if (page != &testPage_ || !testPage_.OnWizardFinish()) return;
    const QString connectionString = GetConnectionString();
    // Built before the dialog ends, since callers read it once DoModal has returned.
    result_ = std::make_unique<TDataSource>(testPage_.name.trimmed(), connectionString);
    // The server login wizard's login goes where its caller keeps it, not into the last settings.
    if (!serverLogin_) TDbLastSettings::Save(settingsName_, connectionString);
    EndDialog(fw::ID_WIZFINISH);
}

std::unique_ptr<TDataSource> TDatabaseWizard::TakeDataSource() {
    // The wizard keeps its own: a caller may still ask for the connection it gave (IsSaveKDWDbActive's).
    if (!result_) return nullptr;
    return std::make_unique<TDataSource>(result_->GetName(), result_->GetConnectionString());
}
