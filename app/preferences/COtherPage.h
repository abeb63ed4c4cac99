#pragma once
// The "General" page: auto-save, picture compression, the rotation snap, the zoom step, the automatic
// scroll time, start-up and object-creation switches, and the spell checker's options. The options are
// backed up when the page is first shown, so that cancelling the sheet puts them back.

#include "app/preferences/CPrefPage.h"

#include <QString>

class IProofreader;

class COtherPage : public CPrefPage {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 144;
    enum : int {
        IDC_AUTO_SAVE = 1066,
        IDC_ROTATION_SNAP = 1067,
        IDC_ZOOM_STEP = 1068,
        IDC_AUTO_SCROLL = 1069,
        IDC_MAX_COMPRESSION = 1077,
        IDC_WELCOME = 1079,
        IDC_TEMPLATE_DEFAULTS = 1080,
        IDC_REVERT_TO_POINTER = 1081,
        IDC_AUTO_SEARCH = 1350,
        IDC_WIZARDS = 1356,
        IDC_SPELL_OPTIONS = 1497,
    };

    explicit COtherPage(QWidget* parent = nullptr);
    ~COtherPage() override;

    void LoadPreferences(const TPreferences& preferences) override;
    void SavePreferences(TPreferences& preferences) override;
    // Puts back the spell checker's options as they were when the page was first shown.
    void OnSheetCancel() override;

    // The checker and its options file (the program's by default); null or empty: no options to keep.
    IProofreader* spellChecker = nullptr;
    QString spellOptionsPath;
    // The options as they were when the page was first shown; empty when none could be kept.
    QString backupPath;

    int autoSaveMinutes = 0;
    int maxPictureCompression = 0;
    int rotationSnapDegrees = 0;
    int zoomStepPercent = 0;
    int autoScrollMs = 0;
    int showWelcomeScreen = 0;
    int loadTemplateDefaults = 0;
    int revertToPointer = 0;
    int enableWizards = 0;
    int autoSearchDatabase = 0;
    int reserved45 = 0;
    int reserved46 = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnSpellCheckOptions();
    void RemoveBackup();
};
