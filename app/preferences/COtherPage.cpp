/*
 * Builds the general page from two tables, one of number rows and one of check boxes, and carries
 * its values between the preference record and the controls. It also gives access to the spelling
 * checker's own options dialog, whose changes bypass the page's fields. To make those undoable,
 * OnInitDialog saves the current options to a backup file, OnSheetCancel loads them back, and the
 * destructor deletes the file. A null checker or an empty options path means no backup is made.
 */
#include "app/preferences/COtherPage.h"

#include "app/AppAccessors.h"
#include "app/CQuorviID32App.h"
#include "app/settings/PreferenceRanges.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "proofread/IProofreader.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

constexpr unsigned kIdsGeneralCaption = 91805;
constexpr unsigned kIdsSpellOptions = 91888;

// The number rows: edit id, caption, unit caption.
struct GeneralNumberRow {
    int id;
    unsigned caption;
    unsigned unit;
};
// The order here is the order on the page. The zoom row's unit text, 91842, is the percent text
// that the bar code page uses too.
constexpr std::array<GeneralNumberRow, 4> kGeneralNumberRows{{
    {COtherPage::IDC_AUTO_SAVE, 91875, 91876},
    {COtherPage::IDC_ROTATION_SNAP, 91878, 91879},
    {COtherPage::IDC_ZOOM_STEP, 91880, 91842},
    {COtherPage::IDC_AUTO_SCROLL, 91881, 91882},
}};

// The check boxes: id, caption.
constexpr std::array<std::pair<int, unsigned>, 6> kGeneralChecks{{
    {COtherPage::IDC_MAX_COMPRESSION, 91877},
    {COtherPage::IDC_WELCOME, 91883},
    {COtherPage::IDC_TEMPLATE_DEFAULTS, 91884},
    {COtherPage::IDC_REVERT_TO_POINTER, 91885},
    {COtherPage::IDC_WIZARDS, 91886},
    {COtherPage::IDC_AUTO_SEARCH, 91887},
}};

} // namespace

COtherPage::COtherPage(QWidget* parent) : CPrefPage(IDD, kIdsGeneralCaption, parent) {
    // May be null, so each use below tests it. Without an application object the options path
    // stays empty.
    spellChecker = GetSpellingChecker();
    if (const CQuorviID32App* app = CQuorviID32App::Instance()) app->GetSpellOptionsPath(spellOptionsPath);
}

COtherPage::~COtherPage() {
    // Removes the backup however the sheet was closed. OnSheetCancel must have run by then, since
    // it reads the file.
    RemoveBackup();
}

void COtherPage::CreateControls() {
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const GeneralNumberRow& number : kGeneralNumberRows) {
        // A plain label shows every character: the doubled ampersand of "Zoom in && out by:" becomes one.
        grid->addWidget(
            new QLabel(QString(fw::Str(number.caption)).replace(QStringLiteral("&&"), QStringLiteral("&")), this), row,
            0);
        auto* edit = AddControl<QLineEdit>(number.id);
        // Only a coarse limit while typing; DoDataExchange applies each field's real range.
        edit->setValidator(new QIntValidator(0, 999999, edit));
        edit->setMaximumWidth(90);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(fw::Str(number.unit), this), row, 2);
        ++row;
    }
    // Each box takes a row of its own across the three columns of the number rows.
    for (const auto& [id, caption] : kGeneralChecks)
        grid->addWidget(AddControl<QCheckBox>(id, fw::Str(caption)), row++, 0, 1, 3);
    grid->addWidget(AddControl<QPushButton>(IDC_SPELL_OPTIONS, fw::Str(kIdsSpellOptions)), row++, 0);
    // After the increments, row is one past the last used row, so spare height collects below the
    // controls; column 3 takes spare width in the same way.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    OnClicked(IDC_SPELL_OPTIONS, [this] { OnSpellCheckOptions(); });
}

bool COtherPage::OnInitDialog() {
    const bool result = CPrefPage::OnInitDialog();
    // From here on a non-empty path means that a complete backup exists, which is what
    // OnSheetCancel relies on.
    backupPath.clear();
    if (spellChecker && !spellOptionsPath.isEmpty()) {
        backupPath = spellOptionsPath + QStringLiteral(".tmp");
        // A failed save may leave part of a file; RemoveBackup deletes it and clears the path, so
        // Cancel will not load it.
        if (!spellChecker->SaveOptions(backupPath)) RemoveBackup();
    }
    // Without a checker the button is disabled, as it would have nothing to open.
    EnableItem(IDC_SPELL_OPTIONS, spellChecker != nullptr);
    return result;
}

// Each range check stands directly after the text exchange that fills its field, so a typed value
// is tested as soon as it is read.
void COtherPage::DoDataExchange(fw::DataExchange& dx) {
    using namespace prefs_range;
    fw::DDX_Text(dx, IDC_AUTO_SAVE, autoSaveMinutes);
    fw::DDV_MinMaxInt(dx, autoSaveMinutes, kAutoSaveMinutesMin, kAutoSaveMinutesMax);
    fw::DDX_Check(dx, IDC_MAX_COMPRESSION, maxPictureCompression);
    fw::DDX_Text(dx, IDC_ROTATION_SNAP, rotationSnapDegrees);
    fw::DDV_MinMaxInt(dx, rotationSnapDegrees, kRotationSnapMin, kRotationSnapMax);
    fw::DDX_Text(dx, IDC_ZOOM_STEP, zoomStepPercent);
    fw::DDV_MinMaxInt(dx, zoomStepPercent, kZoomStepMin, kZoomStepMax);
    fw::DDX_Text(dx, IDC_AUTO_SCROLL, autoScrollMs);
    fw::DDV_MinMaxInt(dx, autoScrollMs, kAutoScrollMsMin, kAutoScrollMsMax);
    fw::DDX_Check(dx, IDC_WELCOME, showWelcomeScreen);
    fw::DDX_Check(dx, IDC_TEMPLATE_DEFAULTS, loadTemplateDefaults);
    fw::DDX_Check(dx, IDC_REVERT_TO_POINTER, revertToPointer);
    fw::DDX_Check(dx, IDC_WIZARDS, enableWizards);
    fw::DDX_Check(dx, IDC_AUTO_SEARCH, autoSearchDatabase);
}

void COtherPage::OnSpellCheckOptions() {
    // Accepted options apply at once. The backup keeps the options the sheet opened with, so that Cancel of
    // the sheet puts those back: a cancelled sheet changes nothing.
    if (spellChecker) spellChecker->ShowOptionsDialog();
}

void COtherPage::OnSheetCancel() {
    // If the page was never initialised or the backup failed, the path is empty and the checker's
    // options are left alone. The file itself stays until the destructor.
    if (spellChecker && !backupPath.isEmpty()) spellChecker->LoadOptions(backupPath);
}

void COtherPage::RemoveBackup() {
    // Makes repeated calls harmless: after a failed save the destructor finds an empty path and
    // does nothing.
    if (backupPath.isEmpty()) return;
    // The checker writes its own settings beside the options file.
    QFile::remove(backupPath);
    QFile::remove(backupPath + QStringLiteral(".ini"));
    // Cleared last, because both file names are built from it.
    backupPath.clear();
}

void COtherPage::LoadPreferences(const TPreferences& preferences) {
    autoSaveMinutes = preferences.autoSaveMinutes;
    maxPictureCompression = preferences.maxPictureCompression;
    rotationSnapDegrees = preferences.rotationSnapDegrees;
    zoomStepPercent = preferences.zoomStepPercent;
    autoScrollMs = preferences.autoScrollMs;
    showWelcomeScreen = preferences.showWelcomeScreen;
    loadTemplateDefaults = preferences.loadTemplateDefaults;
    revertToPointer = preferences.revertToPointer;
    enableWizards = preferences.enableWizards;
    autoSearchDatabase = preferences.autoSearchDatabase;
    // The reserved values have no control; they are kept only so that SavePreferences can write
    // them back unchanged.
    reserved45 = preferences.reserved45;
    reserved46 = preferences.reserved46;
}

void COtherPage::SavePreferences(TPreferences& preferences) {
    preferences.autoSaveMinutes = autoSaveMinutes;
    preferences.maxPictureCompression = maxPictureCompression;
    preferences.rotationSnapDegrees = rotationSnapDegrees;
    preferences.zoomStepPercent = zoomStepPercent;
    preferences.autoScrollMs = autoScrollMs;
    preferences.showWelcomeScreen = showWelcomeScreen;
    preferences.loadTemplateDefaults = loadTemplateDefaults;
    preferences.revertToPointer = revertToPointer;
    preferences.enableWizards = enableWizards;
    preferences.autoSearchDatabase = autoSearchDatabase;
    preferences.reserved45 = reserved45;
    preferences.reserved46 = reserved46;
    // Taken from the checker and not from a field, because its own dialog can change it. Without a
    // checker the record keeps its value.
    if (spellChecker) preferences.spellCheckAsYouType = spellChecker->IsAutoCheckEnabled() ? 1 : 0;
    // A page never shown saves what it loaded: held to the ranges as the sheet holds typed values.
    prefs_range::ClampDividedPreferences(preferences);
}
