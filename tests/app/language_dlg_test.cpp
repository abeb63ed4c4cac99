// The interface-language dialog, driven through the modal script against temporary installations.

#include "app/settings/CLanguageDlg.h"
#include "app/settings/LanguageSetting.h"
#include "framework/core/registry.h"
#include "framework/core/strings.h"
#include "framework/testing/modal_script.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LanguageDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Both the registry override and the loaded language texts are shared by the whole process.
    // Without this, a test that chose German would leave its texts in place for the tests that
    // follow.
    void TearDown() override {
        fw::reg::OverrideForTests({});
        FreeLanguageLibrary();
    }

    // An installation whose language folder holds one file per entry (name, text of message 6 in that language).
    void Install(const std::vector<std::pair<QString, QString>>& files) {
        // The temporary folder itself is the installation root, with the registry file beside the
        // langres folder.
        const QDir root(dir_.path());
        root.mkpath(QStringLiteral("langres"));
        for (const auto& [name, text] : files) {
            QFile file(root.filePath(QStringLiteral("langres/") + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("QVRES 1\n6\t" + text.toUtf8() + "\n");
        }
        const QString ini = root.filePath(QStringLiteral("registry.ini"));
        QFile registry(ini);
        ASSERT_TRUE(registry.open(QIODevice::WriteOnly));
        registry.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\n\"InstallRoot\"=\"" +
                       dir_.path().toUtf8() + "\"\n\"Language\"=hex:09,04\n");
        // Closed first, so that the content is on disk when the override makes the registry code
        // use it.
        registry.close();
        fw::reg::OverrideForTests(ini);
    }

    // Three files name languages the dialog can show; the fourth has no number in its name and
    // stands for a language without a name.
    void InstallFour() {
        Install({{QStringLiteral("qvres409.qvr"), QStringLiteral("An internal error has occurred.")},
                 {QStringLiteral("qvres40C.qvr"), QStringLiteral("Une erreur interne est survenue.")},
                 {QStringLiteral("qvres407.qvr"), QStringLiteral("Ein interner Fehler ist aufgetreten.")},
                 {QStringLiteral("qvresXYZ.qvr"), QStringLiteral("unknown")}});
    }

    QTemporaryDir dir_;
    LanguageSetting setting_;
};

// Keeps the order of the combo box, so that callers can check the sorting as well as the content.
QStringList Items(const fw::Dialog& dialog) {
    auto* combo = dialog.Item<QComboBox>(CLanguageDlg::IDC_LANGUAGES);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(LanguageDlgTest, OneLanguageOnlyTellsSo) {
    Install({{QStringLiteral("qvres409.qvr"), QStringLiteral("An internal error has occurred.")}});
    fw::test::ModalScript script; // no dialog handler: the dialog must end before it is shown
    CLanguageDlg dialog(setting_);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{20133}));
    EXPECT_EQ(script.Messages().front().text, QStringLiteral("You have only one language available."));
}

TEST_F(LanguageDlgTest, NoLanguageReportsCode3AndCancels) {
    // The language folder is created but stays empty, which raises code 3 in the search; the
    // dialog shows that code as a message and ends as cancelled.
    Install({});
    fw::test::ModalScript script;
    CLanguageDlg dialog(setting_);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(script.MessageIds(), (std::vector<unsigned>{3}));
    // The mask keeps just the icon bits, so the test does not depend on the buttons of the
    // message.
    EXPECT_EQ(script.Messages().front().flags & fw::MB_ICONMASK, fw::MB_ICONHAND);
}

TEST_F(LanguageDlgTest, ListsKnownLanguagesSortedAndPreselectsTheCurrentOne) {
    InstallFour();
    // Set before the dialog is built, to give it a current language to preselect.
    ASSERT_TRUE(setting_.SetLanguage(0x040C));
    QStringList expected{CLanguageDlg::NativeLanguageName(0x0409), CLanguageDlg::NativeLanguageName(0x040C),
                         CLanguageDlg::NativeLanguageName(0x0407)};
    // Sorted with the comparison of the running locale, because a fixed order in the test could
    // fail on a machine with other settings.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });

    fw::test::ModalScript script;
    // The handler is registered first and runs inside DoModal, which returns once the handler has
    // pressed a button. Capturing by reference works because expected lives until the end of the
    // test.
    script.On<CLanguageDlg>([&](fw::test::DialogDriver& d) {
        EXPECT_EQ(Items(d.dialog()), expected); // qvresXYZ has no name and is left out
        EXPECT_EQ(d.dialog().GetDlgItemText(CLanguageDlg::IDC_LANGUAGES), CLanguageDlg::NativeLanguageName(0x040C));
        // The choice is made by the language stored with the item, as a uint, so it does not
        // depend on where the sorting put German.
        d.SelectItemData(CLanguageDlg::IDC_LANGUAGES, QVariant(uint(0x0407)));
        return d.Press(fw::IDOK);
    });
    CLanguageDlg dialog(setting_);
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_TRUE(script.MessageIds().empty());
    EXPECT_EQ(setting_.GetLanguage(), 0x0407);
    // OK must do more than store the number: the text of message 6 now comes from the German file.
    EXPECT_EQ(fw::Str(6), QStringLiteral("Ein interner Fehler ist aufgetreten."));
}

// The registry of this installation names 0x0409, yet the setting starts at 0 because SetLanguage
// has not been called. The dialog goes by the setting, so nothing is selected, and OK without a
// selection must neither choose a language nor fail.
TEST_F(LanguageDlgTest, NothingPreselectedWithoutALanguageAndOkKeepsIt) {
    InstallFour();
    fw::test::ModalScript script;
    script.On<CLanguageDlg>([](fw::test::DialogDriver& d) {
        EXPECT_EQ(d.CurSel(CLanguageDlg::IDC_LANGUAGES), -1);
        return d.Press(fw::IDOK);
    });
    CLanguageDlg dialog(setting_);
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(setting_.GetLanguage(), 0);
    // Shows that neither the French nor the German texts were loaded.
    EXPECT_EQ(fw::Str(6), QStringLiteral("An internal error has occurred."));
}

TEST_F(LanguageDlgTest, CancelKeepsTheLanguage) {
    InstallFour();
    fw::test::ModalScript script;
    script.On<CLanguageDlg>([](fw::test::DialogDriver& d) {
        // A real change is made before cancelling; otherwise the test would pass even if Cancel
        // applied the selection.
        d.SelectItemData(CLanguageDlg::IDC_LANGUAGES, QVariant(uint(0x040C)));
        return d.Press(fw::IDCANCEL);
    });
    CLanguageDlg dialog(setting_);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(setting_.GetLanguage(), 0);
}

TEST_F(LanguageDlgTest, DialogTexts) {
    CLanguageDlg dialog(setting_);
    // Builds the window and its controls without running the dialog, so the title and buttons can
    // be read with no installation and no script.
    dialog.EnsureCreated();
    EXPECT_EQ(dialog.TemplateId(), 131u);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Interface Language"));
    EXPECT_NE(dialog.GetDlgItem(fw::IDOK), nullptr);
    EXPECT_NE(dialog.GetDlgItem(fw::IDCANCEL), nullptr);
}

// The empty name matters to the dialog: a file whose name gives language 0, such as qvresXYZ.qvr,
// is left out of the list because of it.
TEST(LanguageNames, ComeFromTheLocaleAndUnknownLanguagesHaveNone) {
    EXPECT_EQ(CLanguageDlg::NativeLanguageName(0x0407),
              QLocale(QLocale::German, QLocale::Germany).nativeLanguageName());
    EXPECT_EQ(CLanguageDlg::NativeLanguageName(0x040C), QLocale(QLocale::French, QLocale::France).nativeLanguageName());
    EXPECT_TRUE(CLanguageDlg::NativeLanguageName(0).isEmpty());
    EXPECT_TRUE(CLanguageDlg::NativeLanguageName(0x7FFF).isEmpty());
}

// Has no fixture behind it, so it sets and lifts the registry override itself. The inner block
// destroys the setting while the staged installation is still in force.
TEST(LanguageSettingTest, FailedChoiceKeepsTheCurrentLanguage) {
    fw::reg::OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini"));
    {
        LanguageSetting setting;
        EXPECT_TRUE(setting.SetLanguage(0x0409)); // the staged installation has English
        EXPECT_EQ(setting.GetLanguage(), 0x0409);
        // The refused language must leave the earlier choice untouched, so a caller can go on with
        // the old language after a false result.
        EXPECT_FALSE(setting.SetLanguage(0x0411)); // no Japanese file
        EXPECT_EQ(setting.GetLanguage(), 0x0409);
    }
    fw::reg::OverrideForTests({});
}

} // namespace
