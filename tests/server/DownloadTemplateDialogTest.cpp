// The download dialog against the spyne service: its lists, the search, the check-out conflict and the
// temporary file it leaves for the main frame (and removes when it goes).

#include "framework/testing/modal_script.h"
#include "server/datasource/TDbWorkflowServerPg.h"
#include "server/datasource/WorkflowServerConnectionKind.h"
#include "server/dialogs/CDownloadTemplateDlg.h"
#include "server/dialogs/COrvaneBinCombo.h"
#include "server/dialogs/COrvaneServiceCombo.h"
#include "server/dialogs/CTemplateList.h"
#include "tests/server/support/WorkflowDialogTest.h"
#include "wizards/database/TDatabaseWizard.h"

#include <QFile>

namespace {

// Runs the download dialog modally against a live service, with templates stored there by each
// test. DoModal blocks until the dialog closes, so a test first queues what shall happen in a
// script: a handler that works the controls, and an answer for each message expected meanwhile.
// After DoModal the test checks the result, the temporary file or the preferences. What a dialog
// changes on the service stays there for the next dialog of the same test, and the check-out test
// relies on that.
class DownloadTemplateDialog : public WorkflowDialogTest {};

// A file that can't be opened reads as empty, so a missing download fails the comparison with the
// expected bytes.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DownloadTemplateDialog, DownloadsTheChosenTemplateIntoATemporaryFileThatGoesWithTheDialog) {
    StoreTemplate("Carton", "carton bytes");
    // The length is given because the data holds a zero byte: 6 + 1 + 5 = 12. Without it the array
    // would end after "pallet", and the test couldn't show that binary content survives the
    // download.
    const int pallet = StoreTemplate("O'Brien Pallet", QByteArray("pallet\0bytes", 12));
    QString tempPath;
    {
        CDownloadTemplateDlg dialog(true);
        fw::test::ModalScript script;
        script.OnMessage(366, fw::IDOK); // OK before a template is chosen
        script.On<CDownloadTemplateDlg>([&](fw::test::DialogDriver& d) {
            auto& dlg = d.Dialog<CDownloadTemplateDlg>();
            // Services sorted by name, bins as the server lists them, the first one chosen.
            EXPECT_EQ(dlg.Services().itemText(0), "Product Labels");
            EXPECT_EQ(dlg.Services().itemText(1), "Shipping Labels");
            EXPECT_EQ(dlg.Bins().count(), 2);
            EXPECT_EQ(dlg.Bins().currentText(), "Approved"); // sorted: Approved, Work In Progress
            // The service is chosen before the bin. Both stored templates are then listed, and the
            // search below narrows them to one.
            d.SelectString(CDownloadTemplateDlg::IDC_SERVICES, "Shipping Labels");
            d.SelectString(CDownloadTemplateDlg::IDC_BINS, "Work In Progress");
            EXPECT_EQ(dlg.Templates().topLevelItemCount(), 2);
            d.SetText(CDownloadTemplateDlg::IDC_SEARCH_TEXT, "o'brien");
            d.Click(CDownloadTemplateDlg::IDC_SEARCH);
            EXPECT_EQ(dlg.Templates().topLevelItemCount(), 1);
            // The search has left no row chosen, so OK brings message 366 and the dialog stays.
            // Click is used since the dialog must still be open afterwards; Press gives the
            // handler's closing answer.
            d.Click(fw::IDOK);
            EXPECT_FALSE(d.IsEnded());
            dlg.Templates().SelectRow(0);
            // The row must carry the id that the service gave out when the template was stored.
            EXPECT_EQ(dlg.Templates().GetSelectedTemplateId(), pallet);
            d.SetCheck(CDownloadTemplateDlg::IDC_CHECK_OUT, 1);
            return d.Press(fw::IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), fw::IDOK);
        // Copied out while the dialog lives, because the path is needed once more after the dialog
        // and its file are gone.
        tempPath = dialog.GetTempFilePath();
        EXPECT_EQ(ReadAll(tempPath), QByteArray("pallet\0bytes", 12));
        EXPECT_EQ(dialog.GetTemplateFileName(), "O'Brien Pallet.ovd");
    }
    EXPECT_FALSE(QFile::exists(tempPath));
}

TEST_F(DownloadTemplateDialog, ATemplateCheckedOutAlreadyKeepsTheDialogOpenUntilCheckOutIsCleared) {
    StoreTemplate("Pallet", "pallet");
    // Round 0 checks the template out and succeeds. Round 1 meets that check-out, still held by
    // the service, with a new dialog.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CDownloadTemplateDlg dialog(true);
        fw::test::ModalScript script;
        // Queued only for the round with the conflict, as round 0 must run without a message.
        if (round == 1) script.OnMessage(380, fw::IDOK);
        script.On<CDownloadTemplateDlg>([&](fw::test::DialogDriver& d) {
            auto& dlg = d.Dialog<CDownloadTemplateDlg>();
            d.SelectString(CDownloadTemplateDlg::IDC_SERVICES, "Shipping Labels");
            d.SelectString(CDownloadTemplateDlg::IDC_BINS, "Work In Progress");
            dlg.Templates().SelectRow(0);
            d.SetCheck(CDownloadTemplateDlg::IDC_CHECK_OUT, 1);
            if (round == 1) {
                EXPECT_EQ(dlg.Templates().topLevelItem(0)->text(CTemplateList::kCheckedOut), "Yes");
                d.Click(fw::IDOK); // already checked out: 380, information icon, still open
                EXPECT_FALSE(d.IsEnded());
                // The refused check-out must not have left a file: the path stays empty until a
                // download succeeds.
                EXPECT_TRUE(dlg.GetTempFilePath().isEmpty());
                // Only the check-out was refused. Without it the same template downloads, and both
                // rounds end with the same bytes.
                d.SetCheck(CDownloadTemplateDlg::IDC_CHECK_OUT, 0);
            }
            return d.Press(fw::IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), fw::IDOK);
        EXPECT_EQ(ReadAll(dialog.GetTempFilePath()), "pallet");
    }
}

TEST_F(DownloadTemplateDialog, ARefusedLoginAsksForANewOneAndTriesAgain) {
    // No label window: the connection wizard still asks for the login, which goes to the preferences.
    InstallWorkflowServerConnectionKind();
    prefs.serverPassword = "wrong";
    // First the user enters a good login and the dialog opens. Then the user cancels the wizard,
    // and the dialog must give up without appearing, which is why no handler is queued for it.
    for (const bool giveLogin : {true, false}) {
        SCOPED_TRACE(giveLogin);
        CDownloadTemplateDlg dialog(true);
        fw::test::ModalScript script;
        script.On<TDatabaseWizard>([&](fw::test::DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            EXPECT_EQ(wizard.windowTitle(), "Orvane KDW Connection Failure");
            // The login controls sit on the wizard's page, so they need a driver of their own,
            // while Next, Finish and Cancel go to the wizard.
            fw::test::DialogDriver page(*wizard.GetSettingsPage());
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_STATUS), "Login information invalid.  Please try again.");
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_USER), "designer");
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_PASSWORD), "wrong");
            if (!giveLogin) return d.Press(fw::IDCANCEL);
            page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, "label");
            page.SetText(TDbWorkflowServerPg::IDC_SERVICE, "Shipping Labels");
            d.Click(fw::ID_WIZNEXT);
            return d.Press(fw::ID_WIZFINISH);
        });
        if (giveLogin) {
            script.On<CDownloadTemplateDlg>([](fw::test::DialogDriver& d) {
                EXPECT_EQ(d.Dialog<CDownloadTemplateDlg>().Services().count(), 2); // the second try worked
                return d.Press(fw::IDCANCEL);
            });
        }
        // Both rounds end in cancel, the first because the script cancels the open dialog. The
        // password tells them apart: "label" was saved, while the cancelled wizard left "wrong".
        EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
        EXPECT_EQ(prefs.serverPassword, giveLogin ? "label" : "wrong");
        // Puts the bad password back, or the second round would log in and no wizard would appear.
        prefs.serverPassword = "wrong";
    }
}

// Nothing is queued for the dialog itself, only message 383: the failure must end DoModal before
// there is anything to operate.
TEST_F(DownloadTemplateDialog, AServerThatCannotBeReachedIsShownOnceAndCancelsTheDialog) {
    prefs.serverAddress = "http://127.0.0.1:1/";
    CDownloadTemplateDlg dialog(true);
    fw::test::MessageScript messages;
    messages.Expect(383);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    // Checked with ASSERT, since the lines below index the first message.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].text.endsWith("(Error Code: -1)"));
    // The flags also hold the buttons, so the mask keeps just the icon bits.
    EXPECT_EQ(messages.Shown()[0].flags & fw::MB_ICONMASK, fw::MB_ICONERROR);
}

// An empty text gives a condition that is true for every row, so the filter can be used without a
// special case. Upper-casing both sides makes the search ignore case, and the doubled quote keeps
// o'brien inside the SQL string.
TEST(DownloadTemplateSearch, TheSearchFilterQuotesTheUpperCasedText) {
    EXPECT_EQ(CDownloadTemplateDlg::SearchFilter(""), "1=1");
    EXPECT_EQ(CDownloadTemplateDlg::SearchFilter("o'brien"), "upper(TEMPLATENAME) LIKE '%O''BRIEN%'");
    EXPECT_EQ(CDownloadTemplateDlg::SearchFilter("50%_x"), "upper(TEMPLATENAME) LIKE '%50%_X%'");
}

} // namespace
