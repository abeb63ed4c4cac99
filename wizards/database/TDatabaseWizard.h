#pragma once
// The database-connection wizard: the kind of database, its settings (file, or server and login), then the
// connection's name and a test that lists its tables. Finish is taken only when the connection opens; it
// then gives the new connection (GetDataSource) and keeps the settings as the last saved ones, the password
// sealed by the framework's secret protection.
//
// As the server login wizard (kServerConnection, its title given in place of the settings name) it offers only
// the print-management server's kind: the server's address, login, group type and service, prefilled from
// SetDefaultWebSvcInfo and EnableOrvaneConnection, and Finish only after the server accepted the login.

#include "wizards/base/TWizardBase.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbConnectionTypePg.h"

#include <QStringList>

#include <memory>

class TDataSource;
class TDbConnectionKind;
class TDbSettingsPageBase;

class TDatabaseWizard : public TWizardBase {
    Q_OBJECT
public:
    static constexpr int kAddConnection = 8;
    static constexpr int kServerConnection = 7;

    // Adds a connection to a label; starts from the settings saved last.
    explicit TDatabaseWizard(QWidget* parent = nullptr, int mode = kAddConnection);
    // The same with its own section of last saved settings; with kServerConnection, the window title.
    TDatabaseWizard(const QString& settingsName, QWidget* parent, int mode);
    ~TDatabaseWizard() override;

    // Starts from this connection (its kind and settings) instead of the last saved one.
    void SetConnectionString(const QString& connectionString);
    QString GetConnectionString() const;
    // Starts with this name for the connection.
    void SetConnectionName(const QString& name);
    // A text shown when the wizard opens (on the server page of the server login wizard, else on the test page).
    void SetInitialStatusMessage(const QString& text);

    // The server login the server kind starts from: the saved preferences (SetDefaultWebSvcInfo) and, over
    // them, the values to connect with (EnableOrvaneConnection); an empty value there keeps the saved one.
    // The client identity and culture are those the server's calls carry; the wizard only keeps them.
    void SetDefaultWebSvcInfo(const QString& server, const QString& userName, const QString& password,
                              const QString& serviceName, int groupTypeId, bool useLabelConnection);
    void EnableOrvaneConnection(bool enable, const QString& server, const QString& userName, const QString& password,
                                int groupTypeId, const QString& serviceName, const QString& clientToken,
                                const QString& applicationId, const QString& applicationModuleId,
                                const QString& culture);
    // The server login the server kind starts from, as a connection string.
    QString GetWebServiceConnectionString() const;

    // After ID_WIZFINISH: the new connection; TakeDataSource hands over a copy of it (to TDataSources::Add).
    TDataSource* GetDataSource() const { return result_.get(); }
    std::unique_ptr<TDataSource> TakeDataSource();
    // After Finish with the server kind and its "save" choice: the login is to be kept as the workflow's
    // (the caller stores it in the preferences). Both ask the same choice.
    bool IsSaveKDWDbActive() const;
    bool GetIsSaveWorflowPreferences() const { return IsSaveKDWDbActive(); }
    bool IsServerLoginWizard() const { return serverLogin_; }
    // The caller keeps the login as the workflow's whatever the user chooses: the choice shows it, fixed.
    void FixSaveWorkflowPreferences();

    // From the pages.
    void OnConnectionKindChosen(const TDbConnectionKind& kind);
    QString SuggestedName() const;
    TDbConnectionTypePg& GetTypePage() { return typePage_; }
    TDbSettingsPageBase* GetSettingsPage() const { return settingsPage_.get(); }
    const TDbConnectionKind* GetSettingsKind() const { return settingsKind_; }
    TDbConnectionTestPg& GetTestPage() { return testPage_; }

protected:
    void OnWizardFinish() override;

private:
    struct WebServiceLogin {
        QString server, userName, password, serviceName;
        int groupTypeId = -1;
    };
    void LoadWebServiceLogin();

    QString settingsName_;
    bool serverLogin_ = false;
    WebServiceLogin savedLogin_;
    WebServiceLogin connectLogin_;
    QStringList clientIdentity_;
    QString initial_;
    const TDbConnectionKind* settingsKind_ = nullptr;
    TDbConnectionTypePg typePage_;
    std::unique_ptr<TDbSettingsPageBase> settingsPage_;
    TDbConnectionTestPg testPage_;
    std::unique_ptr<TDataSource> result_;
};
