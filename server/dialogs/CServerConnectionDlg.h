#pragma once
// The server login the workflow uses: address, user name, password, group type and service, prefilled from
// the last saved settings. It stands in for the server page of the database-connection wizard, which the
// program does not have yet; after a refused login it says why in its caption and status line.

#include "framework/ui/dialogs/dialog.h"

class CServerConnectionDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 90630,
        IDC_STATUS = 1001,
        IDC_SERVER = 1002,
        IDC_USER = 1003,
        IDC_PASSWORD = 1004,
        IDC_GROUP_TYPE = 1005,
        IDC_SERVICE = 1006,
    };

    // statusMessage empty: the normal caption; else the failure caption with the message shown above the fields.
    explicit CServerConnectionDlg(QString statusMessage, QWidget* parent = nullptr);

    QString server;
    QString userName;
    QString password;
    int groupTypeId = -1;
    QString serviceName;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    QString statusMessage_;
};
