#pragma once
// Settings of a connection to a database server (PostgreSQL) or an ODBC data source: where it is (host,
// port and database, or the data source name) and the login. The password is kept in memory only.

#include "wizards/database/TDbSettingsPageBase.h"

class TDbServerSettingsPg : public TDbSettingsPageBase {
    Q_OBJECT
public:
    enum class Form { Server, Odbc };
    static constexpr unsigned IDD = 90417;
    static constexpr int IDC_HOST = 1001;
    static constexpr int IDC_PORT = 1002;
    static constexpr int IDC_DATABASE = 1003;
    static constexpr int IDC_USER = 1004;
    static constexpr int IDC_PASSWORD = 1005;
    static constexpr int IDC_DSN = 1006;

    // driver: the connection string's driver name.
    TDbServerSettingsPg(Form form, QString driver, int defaultPort);

    QString GetConnectionString() override;
    void LoadFrom(const QString& connectionString) override;
    QString SuggestedName() override;

    QString host;
    QString port;
    QString database;
    QString dsn;
    QString user;
    QString password;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnKillActive() override;

private:
    Form form_;
    QString driver_;
};
