// The Preferences command: OK reaches every open label view and document, Cancel changes nothing (the spell
// checker's options included), and a stored file's values that the program divides by are held to range.

#include "tests/prefs/PrefsTestFixture.h"

#include "app/preferences/CBarCodePage.h"
#include "app/preferences/COtherPage.h"
#include "app/preferences/CPrefSheet.h"
#include "app/preferences/PreferencesCommand.h"
#include "app/settings/PreferencesFile.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "proofread/ProofreaderFactory.h"
#include "proofread/SpellOptionsDialog.h"
#include "qvd32/label/CPreferences.h"
#include "qvd32/label/CQVDLabel.h"
#include "tests/support/LabelWindow.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoOp.h"

#include <QFile>

#include <functional>
#include <memory>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Fixture for running the command on real label windows. A test opens windows, then RunCommand
// passes their views and documents to the sheet together with the base fixture's record; the
// test's handler plays the user while the sheet is up, and the test then checks the record, the
// windows and the checker.
class PreferencesCommandTest : public prefstest::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        checker.reset(ProofreaderFactory::GetPolarSpellChecker());
        ASSERT_TRUE(checker);
        optionsPath = dir.filePath(QStringLiteral("SpellCheckOptions.opt"));
    }
    void TearDown() override {
        // Members are destroyed only after TearDown, so the windows must go here, while the base
        // fixture's services, which can still hand out one of their documents, are installed.
        windows.clear();
        PrefsFixture::TearDown();
    }
    testsupport::LabelWindow& OpenWindow() {
        // Each window sits behind its own pointer, so a reference returned earlier stays valid
        // when a later call makes the vector grow.
        windows.push_back(std::make_unique<testsupport::LabelWindow>());
        return *windows.back();
    }
    // The command on the open windows; the sheet's handler gets the sheet with the real spell checker.
    int RunCommand(const std::function<int(CPrefSheet&)>& handler) {
        std::vector<CQuorviID32View*> views;
        std::vector<CQuorviID32Doc*> documents;
        for (const auto& window : windows) {
            views.push_back(&window->View());
            documents.push_back(&window->Doc());
        }
        // The handler has to be registered before the command starts, because the sheet is shown
        // and answered inside RunPreferencesSheet.
        ModalScript script;
        script.On<CPrefSheet>([&](DialogDriver& d) {
            auto& sheet = d.Dialog<CPrefSheet>();
            // Set before the handler runs, since the General page makes its backup from these when
            // it is first shown. The fixture keeps ownership, so the checker can still be examined
            // after the sheet is gone.
            sheet.GeneralPage().spellChecker = checker.get();
            sheet.GeneralPage().spellOptionsPath = optionsPath;
            return handler(sheet);
        });
        return RunPreferencesSheet(prefs, views, documents);
    }
    // Shows the General page (its options backup is made then) and accepts the checker's options dialog
    // with "check as you type" switched.
    void SwitchCheckAsYouType(CPrefSheet& sheet) {
        // Without this step there would be no backup, and a later Cancel could not bring the
        // checker's options back.
        sheet.SetActivePage(6);
        // A second script, nested in the sheet's handler: the options dialog comes up during the
        // click below, so its answer must be ready first.
        ModalScript options;
        options.On<SpellOptionsDialog>([](DialogDriver& d) {
            // Inverts the current state instead of setting a fixed one, so the option changes
            // whatever the installation starts with: 1 becomes 0, and 0 becomes 1.
            d.SetCheck(SpellOptionsDialog::IDC_CHECK_AS_YOU_TYPE,
                       d.Check(SpellOptionsDialog::IDC_CHECK_AS_YOU_TYPE) ? 0 : 1);
            return d.Press(fw::IDOK);
        });
        DialogDriver(sheet.GeneralPage()).Click(COtherPage::IDC_SPELL_OPTIONS);
    }

    std::unique_ptr<IProofreader> checker;
    // Base name of the backup: the tests look for it with ".tmp" and ".tmp.ini" appended.
    QString optionsPath;
    std::vector<std::unique_ptr<testsupport::LabelWindow>> windows;
};

// Two windows are open so that a command updating just one of them fails.
TEST_F(PreferencesCommandTest, OkReachesEveryOpenViewAndDocument) {
    testsupport::LabelWindow& first = OpenWindow();
    testsupport::LabelWindow& second = OpenWindow();
    // Read before the command, because the handler switches the option and the expected value is
    // its opposite.
    const bool autoCheck = checker->IsAutoCheckEnabled();
    const int result = RunCommand([this](CPrefSheet& sheet) {
        sheet.SetActivePage(4);
        DialogDriver(sheet.GetPage(4)).SelectItemData(1022, qlonglong(kUnitCentimetres));
        sheet.SetActivePage(0);
        DialogDriver(sheet.GetPage(0)).SetCheck(1040, 1); // columns first
        SwitchCheckAsYouType(sheet);
        return DialogDriver(sheet).Press(fw::IDOK);
    });
    ASSERT_EQ(result, fw::IDOK);
    EXPECT_EQ(prefs.units, kUnitCentimetres);
    // The record and the layout name opposite senses: the checked box gives printRowsFirst 0 here,
    // while the same choice reads as true from GetDrawRowsFirst below.
    EXPECT_EQ(prefs.printRowsFirst, 0);
    EXPECT_EQ(prefs.spellCheckAsYouType, autoCheck ? 0 : 1);
    for (testsupport::LabelWindow* window : {&first, &second}) {
        EXPECT_EQ(window->Doc().GetUnits(), int(kUnitCentimetres));
        EXPECT_TRUE(window->Doc().GetLabel().GetLayout().GetDrawRowsFirst());
        // Each view keeps the record it replaced as an undo step.
        ASSERT_EQ(window->View().undoStack.GetCount(), 1);
    }
    // The options backup goes with the sheet.
    EXPECT_FALSE(QFile::exists(optionsPath + ".tmp"));
    EXPECT_FALSE(QFile::exists(optionsPath + ".tmp.ini"));
}

TEST_F(PreferencesCommandTest, CancelChangesNothingNotEvenTheSpellOptions) {
    testsupport::LabelWindow& window = OpenWindow();
    // A full copy, so the comparison after Cancel covers the record as a whole and not just the
    // edited field.
    const TPreferences before = prefs;
    const int unitsBefore = window.Doc().GetUnits();
    const bool autoCheck = checker->IsAutoCheckEnabled();
    const int result = RunCommand([this, autoCheck](CPrefSheet& sheet) {
        sheet.SetActivePage(2);
        // A pending edit for Cancel to discard; with nothing typed, an unchanged record would
        // prove little.
        DialogDriver(sheet.GetPage(2)).SetText(1066, "40");
        SwitchCheckAsYouType(sheet);
        EXPECT_NE(checker->IsAutoCheckEnabled(), autoCheck); // accepted options apply at once
        return DialogDriver(sheet).Press(fw::IDCANCEL);
    });
    EXPECT_EQ(result, fw::IDCANCEL);
    EXPECT_TRUE(prefs == before);
    // The options dialog itself was accepted, so the checker had already changed; it has its old
    // value again only because cancelling the sheet restored it.
    EXPECT_EQ(checker->IsAutoCheckEnabled(), autoCheck);
    EXPECT_EQ(window.Doc().GetUnits(), unitsBefore);
    EXPECT_TRUE(window.View().undoStack.IsEmpty());
    EXPECT_FALSE(QFile::exists(optionsPath + ".tmp"));
}

TEST_F(PreferencesCommandTest, PrintEmptyBarCodesIsTheOpenLabelsOwnSetting) {
    testsupport::LabelWindow& window = OpenWindow();
    // The service reads this member when it is called, so setting it after SetUp still makes this
    // label the current document.
    currentDocument = &window.Doc();
    // Cleared first, so the modified flag checked at the end can only come from the command.
    window.Doc().SetModifiedFlag(false);
    ASSERT_TRUE(window.Label().GetPreferences()->GetPrintEmptyBarCodes());
    const int result = RunCommand([](CPrefSheet& sheet) {
        sheet.SetActivePage(3);
        DialogDriver page(sheet.GetPage(3));
        EXPECT_EQ(page.Check(CBarCodePage::IDC_PRINT_EMPTY), 1);
        page.SetCheck(CBarCodePage::IDC_PRINT_EMPTY, 0);
        return DialogDriver(sheet).Press(fw::IDOK);
    });
    ASSERT_EQ(result, fw::IDOK);
    EXPECT_FALSE(window.Label().GetPreferences()->GetPrintEmptyBarCodes());
    // The label now says false while the program's record still says 1, which shows the two are
    // stored separately.
    EXPECT_EQ(prefs.printEmptyBarCodes, 1);
    EXPECT_TRUE(window.Doc().IsModified()); // the label keeps it in its file
}

// Values the program divides by or turns into timers come back from a stored file inside their ranges.
struct StoredRangeCase {
    // A pointer to member lets one test body write and read whichever field the case names.
    int32_t TPreferences::*field;
    int32_t stored;
    int32_t read;
};

class StoredPreferencesRangeTest : public prefstest::PrefsFixture,
                                   public ::testing::WithParamInterface<StoredRangeCase> {};

TEST_P(StoredPreferencesRangeTest, AreHeldWhenTheFileIsRead) {
    const StoredRangeCase c = GetParam();
    // Other fields keep their defaults, so the case's field is the only one changed.
    TPreferences written;
    written.*c.field = c.stored;
    const QString path = dir.filePath(QStringLiteral("preferences.qvp"));
    ASSERT_TRUE(SavePreferencesFile(path, written));
    TPreferences read;
    // An out-of-range value must not make the file unreadable: it still counts as loaded, with the
    // value corrected.
    ASSERT_EQ(LoadPreferencesFile(path, read), PreferencesLoad::loaded);
    EXPECT_EQ(read.*c.field, c.read);
}

// Divisors have a minimum of 1, so 0 and -30 degrees both read as 1, while 45 passes unchanged.
// Auto-save may be 0, so -1 becomes 0. Its upper limit of 1440 minutes is 86400000 ms, which fits
// in 32 bits; 2147483647 minutes would not.
INSTANTIATE_TEST_SUITE_P(DividedValues, StoredPreferencesRangeTest,
                         ::testing::Values(StoredRangeCase{&TPreferences::rotationSnapDegrees, 0, 1},
                                           StoredRangeCase{&TPreferences::rotationSnapDegrees, -30, 1},
                                           StoredRangeCase{&TPreferences::rotationSnapDegrees, 45, 45},
                                           StoredRangeCase{&TPreferences::zoomStepPercent, 0, 1},
                                           StoredRangeCase{&TPreferences::zoomStepPercent, 2000000000, 1000},
                                           StoredRangeCase{&TPreferences::autoScrollMs, 0, 1},
                                           StoredRangeCase{&TPreferences::autoSaveMinutes, -1, 0},
                                           StoredRangeCase{&TPreferences::autoSaveMinutes, 0, 0},
                                           StoredRangeCase{&TPreferences::autoSaveMinutes, 2147483647, 1440}));

} // namespace
