#pragma once
// Settings of an SQLite connection: the database file, typed or chosen with Browse.

#include "wizards/database/TDbSettingsPageBase.h"

class TDbFileSettingsPg : public TDbSettingsPageBase {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 90413;
    static constexpr int IDC_FILE = 1001;
    static constexpr int IDC_BROWSE = 1002;

    TDbFileSettingsPg();

    QString GetConnectionString() override;
    void LoadFrom(const QString& connectionString) override;
    QString SuggestedName() override;

    QString file;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnKillActive() override;

private:
    void OnBrowse();
};
