#pragma once
// "Select Interface Language": lists the languages that have a language file, by their native names,
// and makes the chosen one the interface language.

#include "app/settings/InstallKey.h"
#include "framework/ui/dialogs/dialog.h"

class QComboBox;
class LanguageSetting;

class CLanguageDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 131;
    static constexpr int IDC_LANGUAGES = 1000;

    explicit CLanguageDlg(LanguageSetting& setting, QWidget* parent = nullptr);

    // The language's name in its own language; empty when the program does not know the language.
    static QString NativeLanguageName(LANGID language);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    LanguageSetting& setting_;
    QComboBox* languages_ = nullptr;
};
