#pragma once
// The connection wizard's page for the print-management server: its address, the login (user name,
// password, group type) and the service, with the choice to keep them as the workflow's last saved
// settings. The password stays in memory; the connection string carries it to whoever asked for it.

#include "wizards/database/TDbSettingsPageBase.h"

class TDbWorkflowServerPg : public TDbSettingsPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 92202;
    static constexpr int IDC_STATUS = 1001;
    static constexpr int IDC_SERVER = 1002;
    static constexpr int IDC_USER = 1003;
    static constexpr int IDC_PASSWORD = 1004;
    static constexpr int IDC_GROUP_TYPE = 1005;
    static constexpr int IDC_SERVICE = 1006;
    static constexpr int IDC_SAVE_WORKFLOW = 1007;

    // driver: the connection string's driver name.
    explicit TDbWorkflowServerPg(QString driver);

    QString GetConnectionString() override;
    void LoadFrom(const QString& connectionString) override;
    QString SuggestedName() override;
    bool IsSaveWorkflowSettings() override;
    void ShowStatus(const QString& text) override;
    void FixSaveWorkflowSettings() override;

    QString server;
    QString userName;
    QString password;
    QString groupTypeId; // as typed: a connection string reads a group that is no number as 0
    QString serviceName;
    int saveWorkflow = 0;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnKillActive() override;

private:
    QString driver_;
    QString status_;
    bool saveFixed_ = false;
};
