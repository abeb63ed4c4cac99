#pragma once
// The "User Information" page: the markup author's name, initials (at most 3 characters) and e-mail. They
// live in the stored user profile, not in the preferences record; OK stores them and makes the author the
// markup layer's current user.

#include "app/preferences/CPrefPage.h"

#include <QString>

class CUserInformationPage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10005;
    enum : int {
        IDC_NAME = 1066,
        IDC_INITIALS = 1067,
        IDC_EMAIL = 1075,
    };
    static constexpr int kMaxInitials = 3;

    explicit CUserInformationPage(QWidget* parent = nullptr);

    // Both leave the record alone.
    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;

    QString name;
    QString initials;
    QString email;

protected:
    void CreateControls() override;
    void DoDataExchange(fw::DataExchange& dx) override;
};
