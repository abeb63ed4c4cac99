#pragma once
// The database-connection wizard: the kind of database, its settings (file, or server and login), then the
// connection's name and a test that lists its tables. Finish is taken only when the connection opens; it
// then gives the new connection (GetDataSource) and keeps the settings as the last saved ones, the password
// sealed by the framework's secret protection.

#include "wizards/base/TWizardBase.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbConnectionTypePg.h"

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
    // The same with its own section of last saved settings.
    TDatabaseWizard(const QString& settingsName, QWidget* parent, int mode);
    ~TDatabaseWizard() override;

    // Starts from this connection (its kind and settings) instead of the last saved one.
    void SetConnectionString(const QString& connectionString);
    QString GetConnectionString() const;
    // Starts with this name for the connection.
    void SetConnectionName(const QString& name);
    // A text shown on the test page when it first appears.
    void SetInitialStatusMessage(const QString& text);

    // After ID_WIZFINISH: the new connection; TakeDataSource hands it over (to TDataSources::Add).
    TDataSource* GetDataSource() const { return result_.get(); }
    std::unique_ptr<TDataSource> TakeDataSource();
    // Whether the connection is to be saved as the print-management server's (never, for these kinds).
    bool IsSaveKDWDbActive() const { return false; }
    bool GetIsSaveWorflowPreferences() const { return false; }

    // From the pages.
    void OnConnectionKindChosen(const TDbConnectionKind& kind);
    QString SuggestedName() const;
    TDbConnectionTypePg& GetTypePage() { return typePage_; }
    TDbSettingsPageBase* GetSettingsPage() const { return settingsPage_.get(); }
    TDbConnectionTestPg& GetTestPage() { return testPage_; }

protected:
    void OnWizardFinish() override;

private:
    QString settingsName_;
    QString initial_;
    const TDbConnectionKind* settingsKind_ = nullptr;
    TDbConnectionTypePg typePage_;
    std::unique_ptr<TDbSettingsPageBase> settingsPage_;
    TDbConnectionTestPg testPage_;
    std::unique_ptr<TDataSource> result_;
};
