// Help > About and Help > System Information in the running program, and the machine facts behind them.

#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/AppVersion.h"
#include "app/frame/CAboutDlg.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/CSysInfoDlg.h"
#include "app/frame/SystemFacts.h"
#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/router.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTreeWidget>

namespace {

class AboutSysInfoTest : public testsupport::ProgramTest {
protected:
    // Writes the preferences file before starting the program, so that it starts with the welcome
    // screen turned off, and returns the main frame for tests that need its actions.
    CMainFrame& Start() {
        TPreferences preferences;
        preferences.showWelcomeScreen = 0;
        SavePreferencesFile(InstallFile(kPreferencesFileName), preferences);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so fit
        // only void functions.
        EXPECT_TRUE(StartProgram());
        return *CMainFrame::Instance();
    }
};

// Plain functions with fixed input, tested without starting the program.
TEST(SystemFactsNumbers, KilobytesAreGroupedInThreesAndMeminfoGivesTheAvailableMemory) {
    // 999 and 1,023 lie on either side of the first comma; 123,456 shows that a full leading group
    // gets no comma in front.
    const std::pair<qint64, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1023, "1,023"}, {123456, "123,456"}, {1200000, "1,200,000"}};
    for (const auto& [value, text] : grouped)
        EXPECT_EQ(GroupedNumber(value), QLatin1String(text)) << value;
    // One byte short of 1000 K, which shows that the division rounds down.
    EXPECT_EQ(KilobytesText(999 * 1024 + 1023), QStringLiteral("999 K"));
    EXPECT_EQ(KilobytesText(1023 * 1024), QStringLiteral("1,023 K"));

    // MemAvailable wins although MemFree stands before it, and the result is in bytes: 2048 kB
    // gives 2097152.
    EXPECT_EQ(AvailableMemoryFromMeminfo("MemTotal: 8000 kB\nMemFree: 100 kB\nMemAvailable: 2048 kB\n"), 2048 * 1024);
    // Without MemAvailable the value of MemFree is used, and the run of blanks before the number
    // does no harm.
    EXPECT_EQ(AvailableMemoryFromMeminfo("MemTotal: 8000 kB\nMemFree:     100 kB\n"), 100 * 1024);
    // -1 means that no amount could be read, which keeps it apart from a real 0.
    EXPECT_EQ(AvailableMemoryFromMeminfo("garbage\nMemAvailable: lots kB\n"), -1);
    // The version is what follows ".so."; a name that ends in ".so" has none.
    EXPECT_EQ(SharedObjectVersion(QStringLiteral("libQt6Core.so.6.4.2")), QStringLiteral("6.4.2"));
    EXPECT_EQ(SharedObjectVersion(QStringLiteral("libzint.so")), QString());
}

TEST_F(AboutSysInfoTest, AboutFromTheHelpMenuShowsTheProgramAndEngineVersions) {
    CMainFrame& frame = Start();
    ASSERT_TRUE(frame.GetActions().Action(fw::ID_APP_ABOUT)->isVisible());
    // Built from the constants, so a new version number needs no change here.
    const QString version = QStringLiteral("%1.%2.%3.%4")
                                .arg(quorvi::kVersionMajor)
                                .arg(quorvi::kVersionMinor)
                                .arg(quorvi::kVersionBuild)
                                .arg(quorvi::kVersionRevision);
    // The script has to be ready before Execute, because the command opens a modal dialog that
    // would hold the test until something closes it.
    fw::test::ModalScript script;
    script.On<CAboutDlg>([&](fw::test::DialogDriver& dialog) {
        auto& about = dialog.Dialog<CAboutDlg>();
        // The three fields are expected to show the same four-part number.
        EXPECT_EQ(about.GetDlgItemText(CAboutDlg::IDC_VERSION), version);
        EXPECT_EQ(about.GetDlgItemText(CAboutDlg::IDC_PROGRAM_VERSION), version);
        EXPECT_EQ(about.GetDlgItemText(CAboutDlg::IDC_ENGINE_VERSION), version);
        dialog.Click(fw::IDOK);
    });
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(fw::ID_APP_ABOUT));
}

TEST_F(AboutSysInfoTest, SystemInformationFromTheHelpMenuShowsThisMachineAndItsLibraries) {
    CMainFrame& frame = Start();
    // The same command number is executed at the end of the test; here its menu action has to be
    // visible.
    ASSERT_TRUE(frame.GetActions().Action(32808)->isVisible());
    fw::test::ModalScript script;
    script.On<CSysInfoDlg>([](fw::test::DialogDriver& dialog) {
        auto& info = dialog.Dialog<CSysInfoDlg>();
        QString free = info.GetDlgItemText(CSysInfoDlg::IDC_FREE_MEMORY);
        ASSERT_TRUE(free.endsWith(QStringLiteral(" K"))) << free.toStdString();
        // Takes off the blank and the K, then the commas go: "8,123,456 K" is read as 8123456.
        free.chop(2);
        bool ok = false;
        const qint64 kb = free.remove(QLatin1Char(',')).toLongLong(&ok);
        // The amount differs by machine and moment, so the test only asks for a positive number.
        EXPECT_TRUE(ok && kb > 0) << free.toStdString();
        // The new label has never been saved: no file to measure.
        EXPECT_EQ(info.GetDlgItemText(CSysInfoDlg::IDC_FILE_SIZE), QStringLiteral("0 K"));
        EXPECT_TRUE(info.GetDlgItemText(CSysInfoDlg::IDC_SYSTEM_VERSION).contains(QSysInfo::kernelVersion()));
        // The text depends on the machine's printers, so it only must not be empty.
        EXPECT_FALSE(info.GetDlgItemText(CSysInfoDlg::IDC_PRINTER).isEmpty());

        auto* list = info.Item<QTreeWidget>(CSysInfoDlg::IDC_LIBRARIES);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Library"));
        EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("File Version"));
        // Asserted before the rows are used, since topLevelItem gives null for a row that does not
        // exist.
        ASSERT_EQ(list->topLevelItemCount(), 5);
        // qVersion() names the Qt library loaded at run time, which can differ from the one
        // compiled against.
        EXPECT_EQ(list->topLevelItem(0)->text(1), QString::fromLatin1(qVersion()));
        // Qt and zint are loaded by every run of the program: their files' versions are read, not guessed.
        for (int row : {0, 1}) {
            EXPECT_NE(list->topLevelItem(row)->text(1), QStringLiteral("---")) << row;
            EXPECT_NE(list->topLevelItem(row)->text(2), QStringLiteral("---")) << row;
        }
        dialog.Click(fw::IDOK);
    });
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(32808));
}

TEST_F(AboutSysInfoTest, SystemInformationForASavedLabelShowsTheSizeOfItsFile) {
    Start();
    CQuorviID32Doc* doc = GetCurrentDocument();
    ASSERT_NE(doc, nullptr);
    const QString path = dir.filePath(QStringLiteral("measured.qvl"));
    ASSERT_TRUE(doc->DoSave(path, true));
    // Measured after the save and before the dialog opens, so both look at the same file. The
    // comparison below goes through KilobytesText and therefore allows for its rounding.
    const qint64 size = QFileInfo(path).size();
    fw::test::ModalScript script;
    script.On<CSysInfoDlg>([&](fw::test::DialogDriver& dialog) {
        EXPECT_EQ(dialog.Dialog<CSysInfoDlg>().GetDlgItemText(CSysInfoDlg::IDC_FILE_SIZE), KilobytesText(size));
        dialog.Click(fw::IDOK);
    });
    // The active label window answers the Help menu's command with its own document.
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(32808));
    // A file that can no longer be read counts as none.
    ASSERT_TRUE(QFile::remove(path));
    // A missing file and an empty path give the same 0.
    EXPECT_EQ(ReadableFileSize(path), 0);
    EXPECT_EQ(ReadableFileSize(QString()), 0);
}

} // namespace
