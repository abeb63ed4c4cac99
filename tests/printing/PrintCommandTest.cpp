// The label view's Print and Scan Labels commands and the print from the command line, against a
// scripted print module loaded from a private installation folder: the printing password, a missing or
// invalid module, what the module is handed and what is stored back, the /H option bits, the print
// summary after a command-line print, the scan's actions and the label's rotation around a print.

#include "PrintTestSupport.h"
#include "tests/support/TimerTurns.h"

#include "app/CQVDCmdLine.h"
#include "document/CPasswordDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/PrintOptions.h"
#include "qvd32/run/ScanError.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "view/CQuorviID32View.h"
#include "view/print/CPrintSummaryCombo.h"
#include "view/print/CScanDlg.h"
#include "view/print/PrintSummaryDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using printtest::PrintLabelWindow;
using printtest::PrintInstallation;

namespace {

// The tests compare these ids with ModalScript's MessageIds(), so a refused or failed print is
// recognised by its number and not by the wording of its message.
constexpr unsigned kMessageWrongPassword = 57520;
constexpr unsigned kMessageModuleMissing = 57522;
constexpr unsigned kMessageModuleInvalid = 57523;

// A command line parsed from its switches as the program parses them.
CQVDCmdLine ParseCommandLine(const QStringList& switches) {
    CQVDCmdLine commandLine;
    // The switches come without their slash, as in "P5", and the second argument marks each of
    // them as a switch. The third is true just for the last one: for {"Q1", "P5"} it is false and
    // then true. An empty list parses nothing and returns the command line as constructed.
    for (int i = 0; i < switches.size(); ++i)
        commandLine.ParseParam(switches[i], true, i + 1 == switches.size());
    return commandLine;
}

// Each case prints twice in the same window. The doubled counts show that a right password is not
// remembered for the next print, and that a wrong one or a cancel does not block the next print
// from asking again.
TEST(PrintPassword, APrintingPasswordWithoutAnEditingPasswordIsAskedOnEveryPrint) {
    struct Case {
        const char* editPassword;
        const char* printPassword;
        bool restricted;
        const char* typed; // nullptr: the user cancels
        bool asked;
        bool printed;
        // The messages of a single print; the check below repeats them for the second one.
        std::vector<unsigned> messages;
    };
    // The first five rows ask. Upper and lower case are not told apart, so "sECRET" prints, while
    // "Secrets" does not. An empty entry counts as a wrong password, but a cancel ends the print
    // without a message. The last three rows print unasked, because an editing password is set,
    // access is restricted or there is no printing password.
    const Case cases[] = {
        {"", "Secret", false, "Secret", true, true, {}},
        {"", "Secret", false, "sECRET", true, true, {}},
        {"", "Secret", false, "Secrets", true, false, {kMessageWrongPassword}},
        {"", "Secret", false, "", true, false, {kMessageWrongPassword}},
        {"", "Secret", false, nullptr, true, false, {}},
        {"Edit", "Secret", false, "anything", false, true, {}},
        {"", "Secret", true, "anything", false, true, {}},
        {"", "", false, "anything", false, true, {}},
    };
    for (const Case& c : cases) {
        // A null typed stands for a cancel and has to be replaced here, since adding a null char
        // pointer to a std::string is undefined.
        SCOPED_TRACE(std::string(c.printPassword) + " / " + c.editPassword + " / " + (c.typed ? c.typed : "cancel"));
        PrintInstallation installation;
        PrintLabelWindow window;
        CQuorviID32Doc& doc = window.Doc();
        doc.GetLabel().SetDescription({}, {}, QString::fromUtf8(c.editPassword), QString::fromUtf8(c.printPassword));
        doc.SetRestrictedAccess(c.restricted);
        fw::test::ModalScript script;
        int asked = 0;
        // Scripted only where the case asks: a password dialog elsewhere would be unscripted and throw.
        if (c.asked)
            script.On<CPasswordDlg>([&](fw::test::DialogDriver& d) {
                ++asked;
                if (!c.typed) return d.Press(fw::IDCANCEL);
                d.SetText(CPasswordDlg::IDC_PASSWORD, QString::fromUtf8(c.typed));
                return d.Press(fw::IDOK);
            });
        window.View().OnFilePrint();
        window.View().OnFilePrint();
        EXPECT_EQ(asked, c.asked ? 2 : 0);
        EXPECT_EQ(installation.Calls(), c.printed ? 2 : 0);
        // For "Secrets" this gives {57520, 57520}: one message per print, in the order in which
        // they appeared. A case without messages leaves the list empty, which also catches an
        // unexpected one.
        std::vector<unsigned> expected;
        for (int print = 0; print < 2; ++print)
            expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(script.MessageIds(), expected);
    }
}

// Both failures must leave the document, the preferences and the view's options as they were
// before the command. The two cases differ in the message: 57522 when there is no module, 57523
// when the module lacks its exports.
TEST(PrintModule, AMissingOrInvalidModuleIsReportedAndChangesNothing) {
    struct Case {
        PrintInstallation::Module module;
        unsigned message;
    };
    for (const Case& c : {Case{PrintInstallation::Module::kNone, kMessageModuleMissing},
                          Case{PrintInstallation::Module::kExportless, kMessageModuleInvalid}}) {
        PrintInstallation installation(c.module);
        installation.preferences.printSummaryActions.fill(0);
        // Taken after the actions are filled with zeros, so the comparison at the end covers
        // exactly the state the print started from.
        const TPreferences before = installation.preferences;
        PrintLabelWindow window;
        CQuorviID32Doc& doc = window.Doc();
        CQuorviID32View& view = window.View();
        // The label starts turned because a print works on the unturned label: a failure that
        // skipped turning it back would show in the rotation and the page size. The modified flag
        // is cleared after the turn, so that a set flag at the end can come only from the print.
        doc.RotateLabel(true);
        doc.SetModifiedFlag(false);
        const QSize pageSize = doc.GetLabel().GetPageSize();
        const QPoint screenPos = doc.GetLabel().GetScreenPos();
        const PrintOptions optionsBefore = view.printOptions;

        fw::test::ModalScript script;
        view.OnFilePrint();
        EXPECT_EQ(script.MessageIds(), std::vector<unsigned>{c.message});
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.GetRotation(), 90.0f);
        EXPECT_EQ(doc.GetLabel().GetPageSize(), pageSize);
        EXPECT_EQ(doc.GetLabel().GetScreenPos(), screenPos);
        EXPECT_TRUE(installation.preferences == before);
        EXPECT_EQ(view.printOptions.actions, optionsBefore.actions);
        EXPECT_EQ(view.printOptions.scanResult, nullptr);
        // Nothing of the module stays loaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // On Linux this file lists the memory mappings of the process with the paths of the mapped
        // files. A library still loaded from the private installation would therefore show up with
        // the installation's root folder in its path. The test needs this file and stops here on a
        // system without it.
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        EXPECT_FALSE(maps.readAll().contains(installation.Root().toUtf8()));
    }
}

TEST(PrintModule, TheModuleGetsTheSpellCheckerAndTheFilledOptions) {
    PrintInstallation installation;
    // The preferences get values that can be told apart in the options the module receives: an
    // order of 0, a mixed list of actions and a resolution of 7.
    installation.preferences.printRowsFirst = 0;
    installation.preferences.printSummaryActions = {0, 1, 2, 3, 0, 1, 2, 3};
    installation.preferences.minReadableResolution = 7;
    PrintLabelWindow window;
    CQuorviID32Doc& doc = window.Doc();
    doc.GetLabel().SetPrinterName(QStringLiteral("PDF"), QStringLiteral("PDF file"), QStringLiteral("out.pdf"));
    doc.GetLabel().GetLayout().SetPrintOrientation(2);
    // A position away from the origin makes both steps visible: the module must see (0, 0), and
    // the view must put (300, -200) back after the print.
    doc.GetLabel().SetScreenPos(QPoint(300, -200));
    PrintOptions seen;
    int interactive = -1;
    installation.SetScript([&](CQVDLabel& label, PrintOptions& options, int mode) {
        // The options are copied for the checks after the print. scanResult is checked inside the
        // call instead, because the view sets its own pointer back to null when the print is over.
        seen = options;
        interactive = mode;
        EXPECT_EQ(label.GetScreenPos(), QPoint(0, 0));
        EXPECT_NE(options.scanResult, nullptr);
        // Zero reports a print that did not succeed. The options are filled in before the module
        // runs, so the answer does not matter for the checks on them.
        return 0;
    });
    fw::test::ModalScript script;
    window.View().OnFilePrint();
    EXPECT_EQ(installation.Calls(), 1);
    EXPECT_EQ(installation.SpellCheckerCalls(), 1);
    EXPECT_EQ(interactive, 1);
    EXPECT_EQ(seen.printerDriver, QStringLiteral("PDF"));
    EXPECT_EQ(seen.printerDevice, QStringLiteral("PDF file"));
    EXPECT_EQ(seen.printerDisplay, QStringLiteral("out.pdf"));
    EXPECT_EQ(seen.rowsFirst, 0);
    EXPECT_EQ(seen.actions, (std::array<int, 8>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(seen.minReadableResolution, 7.0);
    EXPECT_EQ(seen.orientation, 2);
    // A print from the menu starts out with the current page as both its first and its last page.
    EXPECT_EQ(seen.firstPage, doc.GetLabel().GetCurPage());
    EXPECT_EQ(seen.lastPage, doc.GetLabel().GetCurPage());
    EXPECT_EQ(doc.GetLabel().GetScreenPos(), QPoint(300, -200));
    EXPECT_EQ(window.View().printOptions.scanResult, nullptr);
}

// The scripted module makes the same changes in both rounds and differs just in its answer, so
// that answer alone decides whether the view takes the changes over.
TEST(PrintModule, OnlyASuccessfulPrintStoresItsResultsBack) {
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        PrintInstallation installation;
        installation.preferences.printSummaryActions.fill(1);
        installation.preferences.minReadableResolution = 10;
        PrintLabelWindow window;
        CQuorviID32Doc& doc = window.Doc();
        doc.SetModifiedFlag(false);
        installation.SetScript([answer](CQVDLabel& label, PrintOptions& options, int) {
            options.actions = {3, 2, 1, 0, 3, 2, 1, 0};
            // The preference holds a whole number, and the fraction is cut off when it is stored:
            // 12.9 becomes 12, where rounding would give 13.
            options.minReadableResolution = 12.9;
            options.orientation = 3;
            // This changes the label directly and not through the options, so it happens in the
            // unsuccessful round too. The document must still count as unmodified there.
            label.SetPrinterName(QStringLiteral("PDF"), QStringLiteral("PDF file"), QStringLiteral("chosen.pdf"));
            return answer;
        });
        fw::test::ModalScript script;
        window.View().OnFilePrint();
        if (answer) {
            EXPECT_EQ(installation.preferences.printSummaryActions, (std::array<int32_t, 8>{3, 2, 1, 0, 3, 2, 1, 0}));
            EXPECT_EQ(installation.preferences.minReadableResolution, 12);
            EXPECT_EQ(doc.GetLabel().GetLayout().GetPrintOrientation(), 3);
            EXPECT_TRUE(doc.IsModified());
        } else {
            EXPECT_EQ(installation.preferences.printSummaryActions, (std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
            EXPECT_EQ(installation.preferences.minReadableResolution, 10);
            EXPECT_EQ(doc.GetLabel().GetLayout().GetPrintOrientation(), 0);
            EXPECT_FALSE(doc.IsModified());
        }
    }
}

TEST(PrintRotation, ALabelTurnedAQuarterPrintsUnturnedAndShowsTurnedAfterwards) {
    PrintInstallation installation;
    PrintLabelWindow window;
    CQuorviID32Doc& doc = window.Doc();
    const QSize unturned = doc.GetLabel().GetPageSize();
    doc.RotateLabel(true);
    ASSERT_EQ(doc.GetRotation(), 90.0f);
    const QSize turned = doc.GetLabel().GetPageSize();
    // On a square page the turned and the unturned size would be equal, and the comparisons below
    // would prove nothing.
    ASSERT_NE(turned, unturned);
    QSize printed;
    installation.SetScript([&](CQVDLabel& label, PrintOptions&, int) {
        // The size has to be read inside the module's call, because the label is turned back
        // before OnFilePrint returns.
        printed = label.GetPageSize();
        return 1;
    });
    fw::test::ModalScript script;
    window.View().OnFilePrint();
    EXPECT_EQ(printed, unturned);
    EXPECT_EQ(doc.GetRotation(), 90.0f);
    EXPECT_EQ(doc.GetLabel().GetPageSize(), turned);
}

// While a print or a scan holds the label unturned at the origin, an auto-save would write that label (and
// the save turns it back once more): the auto-save waits until the label is as the user sees it again. In the
// middle of each command the event loop runs, as a dialog or the print's progress runs it, until the auto-save
// of ten milliseconds has come due.
TEST(PrintRotation, AnAutoSaveNeverSeesTheLabelAsThePrintHoldsIt) {
    struct Case {
        const char* command;
        // Each command is held open at a different place, the print inside the module's call and
        // the scan inside its dialog. The function therefore gets both the installation and the
        // script, and uses the one it needs.
        std::function<void(CQuorviID32View&, PrintInstallation&, fw::test::ModalScript&)> run;
    };
    const Case cases[] = {
        {"print",
         [](CQuorviID32View& view, PrintInstallation& installation, fw::test::ModalScript&) {
             installation.SetScript([](CQVDLabel&, PrintOptions&, int) {
                 EXPECT_TRUE(testsupport::RunTimerTurns(10));
                 return 1;
             });
             view.OnFilePrint();
         }},
        {"scan labels",
         [](CQuorviID32View& view, PrintInstallation&, fw::test::ModalScript& script) {
             script.On<CScanDlg>([](fw::test::DialogDriver& d) {
                 EXPECT_TRUE(testsupport::RunTimerTurns(10));
                 return d.Press(fw::IDCANCEL);
             });
             view.OnFileScanLabels();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PrintInstallation installation;
        // One minute between auto-saves, at ten milliseconds to the minute, makes an auto-save due
        // after 10 ms, within the turns that the command's event loop runs.
        installation.preferences.autoSaveMinutes = 1;
        CQuorviID32View::SetAutoSaveMinuteMs(10);
        // Declared outside the window's block because the auto-save action writes to it by
        // reference, so it has to outlive the view whose timer calls that action.
        std::vector<QSize> saved;
        CQuorviID32View::SetAutoSaveAction(
            [&saved](CQuorviID32Doc& doc) { saved.push_back(doc.GetLabel().GetPageSize()); });
        {
            PrintLabelWindow window;
            CQuorviID32Doc& doc = window.Doc();
            doc.RotateLabel(true);
            const QSize turned = doc.GetLabel().GetPageSize();
            fw::test::ModalScript script;
            c.run(window.View(), installation, script);
            // An empty list passes as well: the auto-save may wait until after the command. What
            // must not appear is a save with the unturned page size.
            for (const QSize& size : saved)
                EXPECT_EQ(size, turned);
            // Auto-saving goes on after the command.
            saved.clear();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !saved.empty(); }, testsupport::kSafetyNetMs));
            for (const QSize& size : saved)
                EXPECT_EQ(size, turned);
        }
        // The action and the length of a minute are static and outlast the view. Without this
        // reset, later windows would call an action that refers to a destroyed vector, and would
        // count a minute as ten milliseconds.
        CQuorviID32View::SetAutoSaveAction({});
        CQuorviID32View::SetAutoSaveMinuteMs(60000);
    }
}

TEST(PrintCommandLine, TheHLettersTranslateIntoTheOptionBits) {
    struct Case {
        const char* letters;
        int mask;
    };
    // The bits of several letters are combined: "cin" gives 0x1 + 0x4 + 0x2 = 0x7, and "SF" gives
    // 0x4000 + 0x2000 = 0x6000, whatever the case of the letters. "b" and "o" add no bit. "x"
    // gives -1, which has every bit set, so "sx" stays -1.
    const Case cases[] = {
        {"s", 0x4000}, {"f", 0x2000},  {"c", 0x1},  {"i", 0x4},     {"n", 0x2},     {"p", 0x10}, {"b", 0}, {"u", 0x20},
        {"a", 0x8000}, {"t", 0x10000}, {"d", 0x40}, {"g", 0x20000}, {"m", 0x80},    {"r", 0x8},  {"o", 0}, {"l", 0x800},
        {"x", -1},     {"bo", 0},      {"sx", -1},  {"cin", 0x7},   {"SF", 0x6000}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        const CQVDCmdLine commandLine = ParseCommandLine({QStringLiteral("H") + QString::fromUtf8(c.letters)});
        EXPECT_EQ(CQuorviID32View::TranslatePrintOptionLetters(commandLine.printOptionLetters), c.mask);
    }

    // The mask reaches the module with the other print switches; without /H it is 0.
    PrintInstallation installation;
    PrintLabelWindow window;
    PrintOptions seen;
    int interactive = -1;
    installation.SetScript([&](CQVDLabel&, PrintOptions& options, int mode) {
        seen = options;
        interactive = mode;
        return 1;
    });
    fw::test::ModalScript script;
    CQuorviID32View& view = window.View();
    // "Pep12,3" carries the letters e and p, then the quantity 12 and, after the comma, 3 copies.
    // The module gets each part in its own option and is called as not interactive.
    EXPECT_TRUE(view.PrintFromCommandLine(ParseCommandLine({"Hx", "Pep12,3", "Oc", "S2,3"})));
    EXPECT_EQ(seen.optionMask, -1);
    EXPECT_EQ(seen.quantity, 12);
    EXPECT_EQ(seen.copies, 3);
    EXPECT_EQ(seen.flagE, 1);
    EXPECT_EQ(seen.flagP, 1);
    EXPECT_EQ(interactive, 0);
    // The command-line print changes the view's mode for its own duration only. If these two
    // values were not put back, a later print from the menu would run without interaction or
    // without its summary.
    EXPECT_EQ(view.printInteractive, 1);
    EXPECT_EQ(view.suppressPrintSummary, 0);
    EXPECT_TRUE(view.PrintFromCommandLine(ParseCommandLine({"P"})));
    EXPECT_EQ(seen.optionMask, 0);
    EXPECT_EQ(interactive, 1);
    // /Pe without a count runs until the data is used up: no quantity.
    EXPECT_TRUE(view.PrintFromCommandLine(ParseCommandLine({"Pe"})));
    EXPECT_EQ(seen.quantity, -1);
    EXPECT_EQ(interactive, 0);
    // Without /P nothing prints.
    EXPECT_FALSE(view.PrintFromCommandLine(ParseCommandLine({"Hx"})));
    // Three of the four calls reached the module; the one with just /H returned false before that.
    EXPECT_EQ(installation.Calls(), 3);
}

TEST(PrintCommandLine, TheOrderOfTheCommandLineWinsOverThePreferencesForItsPrintOnly) {
    PrintInstallation installation;
    installation.preferences.printRowsFirst = 1;
    PrintLabelWindow window;
    CQuorviID32View& view = window.View();
    // Neither order has the value -1, so the first check also proves that ApplyCommandLine itself
    // has printed.
    int rowsFirst = -1;
    installation.SetScript([&](CQVDLabel&, PrintOptions& options, int) {
        rowsFirst = options.rowsFirst;
        return 1;
    });
    fw::test::ModalScript script;
    const CQVDCmdLine columns = ParseCommandLine({"Oc", "P2"});
    view.ApplyCommandLine(columns);
    EXPECT_EQ(rowsFirst, 0);
    // A print from the menu in the same view must go back to the preference, 1, although the
    // command line has just printed with 0.
    view.OnFilePrint();
    EXPECT_EQ(rowsFirst, 1);
}

TEST(PrintSummary, ACommandLinePrintShowsTheSummaryOnlyWithQ1ButAlwaysWritesTheReport) {
    struct Case {
        QStringList switches;
        bool shown;
    };
    // No /Q, /Q2 and /Q3 keep the summary dialog away, and /Q1 shows it. The scripted errors are
    // the same in each case, so the switch alone makes the difference.
    const Case cases[] = {
        {{"P5"}, false},
        {{"Q2", "P5"}, false},
        {{"Q1", "P5"}, true},
        {{"Q3", "P5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches.join(QLatin1Char(' ')).toStdString());
        PrintInstallation installation;
        PrintLabelWindow window;
        installation.SetScript([](CQVDLabel&, PrintOptions& options, int) {
            auto info = std::make_unique<ScanLabelInfo>();
            auto& page = info->AddPage();
            page.push_back(std::make_unique<ScanError>(kScanBlankLabel, 1, 2));
            page.push_back(std::make_unique<ScanError>(kScanBlankLabel, 2, 2));
            *options.scanResult = std::move(info);
            return 1;
        });
        fw::test::ModalScript script;
        int shown = 0;
        // The dialog is scripted just for the case that expects it; a summary shown in another
        // case would be unscripted and throw.
        if (c.shown)
            script.On<PrintSummaryDlg>([&](fw::test::DialogDriver& d) {
                ++shown;
                EXPECT_EQ(d.Text(10022), QStringLiteral("2"));
                EXPECT_EQ(d.Text(10025), QStringLiteral("2"));
                return d.Press(fw::IDOK);
            });
        CQuorviID32View& view = window.View();
        EXPECT_TRUE(view.PrintFromCommandLine(ParseCommandLine(c.switches)));
        EXPECT_EQ(shown, c.shown ? 1 : 0);
        ASSERT_NE(view.GetPrintSummary(), nullptr);
        // The file is opened after the print command has returned, so the report must stay on disk
        // for as long as the view keeps its summary.
        QFile report(view.GetPrintSummary()->GetPath());
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral(" 1, 2  ")) && text.contains(QStringLiteral("Blank Label")))
            << text.toStdString();
        EXPECT_EQ(view.printOptions.scanResult, nullptr);
        EXPECT_EQ(view.suppressPrintSummary, 0);
    }
}

TEST(PrintSummary, AScanWithoutErrorsWritesNoReportAndTheMenuPrintShowsTheSummary) {
    PrintInstallation installation;
    PrintLabelWindow window;
    bool withErrors = false;
    installation.SetScript([&](CQVDLabel&, PrintOptions& options, int) {
        auto info = std::make_unique<ScanLabelInfo>();
        // The page is added in both prints, so the first result is a scanned page without errors
        // and not an empty scan. It must lead to neither a dialog nor a report.
        auto& page = info->AddPage();
        if (withErrors) page.push_back(std::make_unique<ScanError>(kScanClipped, 1, 1));
        *options.scanResult = std::move(info);
        return 1;
    });
    fw::test::ModalScript script;
    int shown = 0;
    // Registered before both prints, so a summary shown by the first one would be counted and not
    // throw.
    script.On<PrintSummaryDlg>([&](fw::test::DialogDriver& d) {
        ++shown;
        return d.Press(fw::IDOK);
    });
    CQuorviID32View& view = window.View();
    view.OnFilePrint();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(view.GetPrintSummary(), nullptr);
    withErrors = true;
    view.OnFilePrint();
    EXPECT_EQ(shown, 1);
    ASSERT_NE(view.GetPrintSummary(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(view.GetPrintSummary()->GetPath()));
}

// The same choices are made in the dialog in both rounds and just the closing button differs, so
// the cancel round shows that they are dropped.
TEST(ScanLabels, OkStoresTheChosenActionsAndCancelLeavesThePreferences) {
    for (const int button : {fw::IDCANCEL, fw::IDOK}) {
        SCOPED_TRACE(button);
        PrintInstallation installation;
        installation.preferences.printSummaryActions = {1, 1, 1, 1, 1, 1, 1, 1};
        PrintLabelWindow window;
        fw::test::ModalScript script;
        int offered = 0;
        script.On<CScanDlg>([&](fw::test::DialogDriver& d) {
            offered = d.Text(CScanDlg::IDC_LABEL_COUNT).toInt();
            // The stored action 1 must already be selected when the dialog opens, which shows that
            // the boxes are filled from the preferences.
            EXPECT_EQ(d.CurSel(CScanDlg::kComboIds[2]), 1); // Flag
            d.SelectItemData(CScanDlg::kComboIds[2], 2);    // Skip
            d.SelectItemData(CScanDlg::kComboIds[7], 3);    // Abort
            return d.Press(button);
        });
        window.View().OnFileScanLabels();
        EXPECT_EQ(offered, 1); // one label per page
        // The index of a combo box is also its index in the preferences: OK changes entry 2 to 2
        // and entry 7 to 3, and the six untouched entries keep their 1.
        const std::array<int32_t, 8> expected = button == fw::IDOK ? std::array<int32_t, 8>{1, 1, 2, 1, 1, 1, 1, 3}
                                                                   : std::array<int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(installation.preferences.printSummaryActions, expected);
    }
}

} // namespace
