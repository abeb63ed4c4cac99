// The workflow in the running program against the spyne service: Workflow > Upload Template stores the
// active label with a change order, Workflow > Download Template opens it again as a new label equal to it,
// and without any server login the download says so instead of opening its dialog.

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/settings/TPreferences.h"
#include "app/toolbox/TToolbox.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "labelstock/welcome/CWelcomeScreen.h"
#include "qvd32/label/CQVDLabel.h"
#include "server/datasource/TDbWorkflowServerPg.h"
#include "server/dialogs/CDownloadTemplateDlg.h"
#include "server/dialogs/CSelectReviseTemplateDlg.h"
#include "server/dialogs/CTemplateList.h"
#include "server/dialogs/CUploadReviseTemplateDlg.h"
#include "server/dialogs/CUploadTemplateDlg.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerErrorReport.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/ServicesNamespace.h"
#include "server/workflow/ServerWorkflowCommands.h"
#include "tests/server/support/GoldenRequests.h"
#include "tests/server/support/WorkflowServiceProcess.h"
#include "tests/support/LabelFingerprint.h"
#include "tests/support/ProgramTest.h"
#include "view/CQuorviID32View.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionTypePg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QMenuBar>

namespace {

class WorkflowProgramTest : public testsupport::ProgramTest {
protected:
    // Starts the program past its welcome screen (shown at start when the preferences ask for it).
    bool Start() {
        // The script lives only as long as this call, so its handler is gone before a test
        // registers its own. Optional keeps the test from failing when the preferences skip the
        // welcome screen.
        fw::test::ModalScript welcome;
        welcome.On<CWelcomeScreen>([](fw::test::DialogDriver& d) { return d.Press(fw::IDCANCEL); }).Optional();
        return StartProgram();
    }
    // A failed save is reported with EXPECT because ASSERT can only be used in functions that
    // return void. The test then goes on with whatever bytes were written.
    static QByteArray SavedBytes(CQuorviID32Doc& document) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(document.SaveToFile(&buffer));
        return buffer.buffer();
    }
    // Gives null when no window is active or when its document is of another type.
    CQuorviID32Doc* ActiveDocument() {
        fw::ChildFrame* child = CMainFrame::Instance()->MDIGetActive();
        return child ? dynamic_cast<CQuorviID32Doc*>(child->GetActiveDocument()) : nullptr;
    }
};

// One label goes through the whole cycle: upload, download as a second document, revision of that
// document, then a search of the files left on disk. Each step builds on the one before, so an
// ASSERT that fails early ends the rest.
TEST_F(WorkflowProgramTest, AnUploadedLabelDownloadsAsANewEqualLabelAndNoFileHoldsThePassword) {
    const QString password = QStringLiteral("Quorvi-Secret-7");
    WorkflowServiceProcess service(password);
    ASSERT_TRUE(service.Started()) << service.Error().toStdString();
    ASSERT_TRUE(Start());
    TPreferences& prefs = *GetPreferences();
    // The commands below take their address and login from the running program's preferences, so
    // these are filled in after Start and before the first command.
    prefs.serverAddress = service.BaseAddress();
    prefs.serverUserName = GoldenLogin().userName;
    prefs.serverPassword = password;
    prefs.serverGroupTypeId = GoldenLogin().groupTypeId;

    // The Workflow menu offers its commands while a label is open.
    QCoreApplication::processEvents();
    // The titles are gathered only for the failure message, to show which menus there were if
    // Wor&kflow isn't among them.
    QStringList workflow;
    QStringList titles;
    for (QAction* menu : CMainFrame::Instance()->menuBar()->actions()) {
        titles << menu->text();
        if (menu->text() == "Wor&kflow")
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator()) workflow << item->text();
    }
    EXPECT_EQ(workflow, (QStringList{"&Download Template...", "&Upload Template...", "&Revise Template...",
                                     "&Last Saved Settings..."}))
        << titles.join(',').toStdString();

    CQuorviID32Doc* original = ActiveDocument();
    ASSERT_NE(original, nullptr);
    const auto originalPrint = testsupport::Fingerprint(original->GetLabel());
    fw::CommandRouter& router = fw::CommandRouter::Instance();
    {
        // Each block has a script of its own, so its handlers are gone before the next command
        // opens its dialogs.
        fw::test::ModalScript script;
        script.On<CUploadTemplateDlg>([](fw::test::DialogDriver& d) {
            d.SelectString(CUploadTemplateDlg::IDC_SERVICE, "Shipping Labels");
            d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_NAME, "Round trip");
            d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION, "A label that goes up and comes back");
            d.SetText(CUploadTemplateDlg::IDC_ECO_NUMBER, "100");
            d.SetText(CUploadTemplateDlg::IDC_ECO_DESCRIPTION, "First upload");
            return d.Press(fw::IDOK);
        });
        ASSERT_TRUE(router.IsEnabled(kIdUploadTemplate));
        EXPECT_TRUE(router.Execute(kIdUploadTemplate));
    }
    {
        fw::test::ModalScript script;
        script.On<CDownloadTemplateDlg>([](fw::test::DialogDriver& d) {
            d.SelectString(CDownloadTemplateDlg::IDC_SERVICES, "Shipping Labels");
            d.SelectString(CDownloadTemplateDlg::IDC_BINS, "Work In Progress");
            auto& list = d.Dialog<CDownloadTemplateDlg>().Templates();
            // The upload just made must be the only template in that bin, so row 0 is certain to
            // be the right one.
            EXPECT_EQ(list.topLevelItemCount(), 1);
            list.SelectRow(0);
            return d.Press(fw::IDOK);
        });
        EXPECT_TRUE(router.Execute(kIdDownloadTemplate));
    }
    CQuorviID32Doc* downloaded = ActiveDocument();
    ASSERT_NE(downloaded, nullptr);
    ASSERT_NE(downloaded, original);
    EXPECT_TRUE(downloaded->GetTitle().endsWith(".ovd")) << downloaded->GetTitle().toStdString();
    // Both documents are saved the same way, so a difference comes from the trip to the server and
    // back.
    EXPECT_EQ(SavedBytes(*downloaded), SavedBytes(*original));
    EXPECT_EQ(testsupport::Fingerprint(downloaded->GetLabel()), originalPrint);

    // Revise: the template is chosen, no label uses it, and the revision goes up with the next change order.
    {
        // Revising opens two dialogs one after the other within a single Execute, so both handlers
        // go into the same script.
        fw::test::ModalScript script;
        // Stays -1 until the first dialog's handler sets it during Execute. It is declared outside
        // the handler because the checks after the command need the id.
        int chosen = -1;
        script.On<CSelectReviseTemplateDlg>([&](fw::test::DialogDriver& d) {
            EXPECT_EQ(d.Dialog<fw::Dialog>().windowTitle(), "Select a Template to Revise");
            d.SelectString(CDownloadTemplateDlg::IDC_SERVICES, "Shipping Labels");
            d.SelectString(CDownloadTemplateDlg::IDC_BINS, "Work In Progress");
            d.Dialog<CSelectReviseTemplateDlg>().Templates().SelectRow(0);
            chosen = d.Dialog<CSelectReviseTemplateDlg>().Templates().GetSelectedTemplateId();
            return d.Press(fw::IDOK);
        });
        script.On<CUploadReviseTemplateDlg>([](fw::test::DialogDriver& d) {
            EXPECT_FALSE(d.Enabled(CUploadTemplateDlg::IDC_SERVICE));
            EXPECT_FALSE(d.Enabled(CUploadTemplateDlg::IDC_TEMPLATE_NAME));
            EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_TEMPLATE_NAME), "Round trip");
            EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_ECO_NUMBER), "ECO-100"); // the server's current number
            d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION, "Revised");
            d.SetText(CUploadTemplateDlg::IDC_ECO_NUMBER, "101");
            return d.Press(fw::IDOK);
        });
        EXPECT_TRUE(router.Execute(kIdReviseTemplate));
        // A separate client asks the server directly. The service was started with this test's
        // password, so the golden login needs it in place of its own.
        TemplateWebService::CTemplateWebServiceT templates(QString::fromUtf16(kDefaultServicesNamespace));
        templates.SetServiceUrl(service.BaseAddress());
        ServerLogin login = GoldenLogin();
        login.password = password;
        EXPECT_EQ(templates.CppGetTemplateEcoNumber(login, GoldenIdentity(), chosen).ecoNumber, "ECO-101");
        QBuffer current;
        current.open(QIODevice::WriteOnly);
        ASSERT_TRUE(downloaded->SaveToFile(&current));
        // The downloaded label is the active one, so its saved bytes are what the revision must
        // have stored.
        EXPECT_EQ(templates.DownloadTemplate(login, chosen, false, GoldenIdentity()).bytes, current.buffer());
    }

    // Whatever the program wrote (preferences, profile, auto-save) or the server stored holds no clear password.
    downloaded->SetModifiedFlag(false);
    // With no changes marked in either document, closing them leaves nothing to ask about, and
    // EndProgram can run without a script.
    original->SetModifiedFlag(false);
    // The program ends before the search, so that files it writes on exit are searched too.
    EndProgram();
    const QByteArray utf8 = password.toUtf8();
    // QString counts 16-bit units, so the 15 characters of the password give 30 bytes.
    const QByteArray utf16(reinterpret_cast<const char*>(password.utf16()), password.size() * 2);
    // QDirIterator leaves out hidden files and subfolders unless these flags ask for them.
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Counts the files, so that an empty or wrong folder can't pass as a search that found
    // nothing.
    int searched = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(utf8) || bytes.contains(utf16)) << file.fileName().toStdString();
        ++searched;
    }
    EXPECT_GT(searched, 0);
}

TEST_F(WorkflowProgramTest, AWrongPasswordOffersTheConnectionWizardWhoseLoginTheRetryUsesAndNoFileKeeps) {
    const QString password = QStringLiteral("Quorvi-Secret-9");
    WorkflowServiceProcess service(password);
    ASSERT_TRUE(service.Started()) << service.Error().toStdString();
    ASSERT_TRUE(Start());
    TPreferences& prefs = *GetPreferences();
    prefs.serverAddress = service.BaseAddress();
    prefs.serverUserName = GoldenLogin().userName;
    prefs.serverPassword = QStringLiteral("wrong");
    prefs.serverGroupTypeId = GoldenLogin().groupTypeId;
    prefs.SetServiceName(QStringLiteral("Shipping Labels"));
    CQuorviID32Doc* label = ActiveDocument();
    ASSERT_NE(label, nullptr);
    {
        // One Execute runs the whole sequence: the login fails with the wrong password, the wizard
        // takes the right one, and the download dialog opens on the second try. Both handlers must
        // be in place before it starts.
        fw::test::ModalScript script;
        script.On<TDatabaseWizard>([&](fw::test::DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            EXPECT_EQ(wizard.windowTitle(), "Orvane KDW Connection Failure");
            // The settings page is driven as a dialog of its own, so its fields need a second
            // driver. The Next and Finish buttons belong to the wizard and stay with d.
            fw::test::DialogDriver page(*wizard.GetSettingsPage());
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_STATUS), "Login information invalid.  Please try again.");
            page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, password);
            d.Click(fw::ID_WIZNEXT);
            return d.Press(fw::ID_WIZFINISH);
        });
        // The download dialog's second try logs in with the new password.
        script.On<CDownloadTemplateDlg>([](fw::test::DialogDriver& d) {
            // The wrong password got no further than the wizard, so a filled list of services
            // shows that the retry used the new one.
            EXPECT_EQ(d.Dialog<CDownloadTemplateDlg>().Services().count(), 2);
            return d.Press(fw::IDCANCEL);
        });
        // Execute gives true though the dialog was cancelled: it tells that the command was
        // handled, not that a template was opened.
        EXPECT_TRUE(fw::CommandRouter::Instance().Execute(kIdDownloadTemplate));
    }
    EXPECT_EQ(prefs.serverPassword, password);
    const OrvaneConnection& connection = *label->GetLabel().GetOrvaneConnection();
    EXPECT_EQ(connection.GetPassword(), password);
    EXPECT_EQ(connection.GetUserName(), GoldenLogin().userName);

    // The label's file keeps the server connection but not its password.
    const QByteArray saved = SavedBytes(*label);
    const QString user = GoldenLogin().userName;
    // Finding the user name in UTF-16 proves that the connection was written at all; without it
    // the missing password would prove nothing.
    EXPECT_TRUE(saved.contains(QByteArray(reinterpret_cast<const char*>(user.utf16()), user.size() * 2)));
    EXPECT_FALSE(saved.contains(password.toUtf8()));
    EXPECT_FALSE(saved.contains(QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)));
    EXPECT_FALSE(saved.contains(password.toLatin1().toBase64()));
    label->SetModifiedFlag(false);
    EndProgram();
    QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
    }
}

TEST_F(WorkflowProgramTest, AServerConnectionAddedFromTheToolboxAndKeptAsTheWorkflowsGivesThePreferencesItsLogin) {
    WorkflowServiceProcess service;
    ASSERT_TRUE(service.Started()) << service.Error().toStdString();
    ASSERT_TRUE(Start());
    TPreferences& prefs = *GetPreferences();
    // A name other than the golden one, so that the check at the end can only pass if the wizard
    // replaced it.
    prefs.serverUserName = QStringLiteral("someone");
    CQuorviID32Doc* label = ActiveDocument();
    ASSERT_NE(label, nullptr);
    // Cleared so that IsModified below can be true only through what the wizard adds.
    label->SetModifiedFlag(false);
    fw::test::ModalScript script;
    script.On<TDatabaseWizard>([&](fw::test::DialogDriver& d) {
        auto& wizard = d.Dialog<TDatabaseWizard>();
        fw::test::DialogDriver(wizard.GetTypePage())
            .SelectString(TDbConnectionTypePg::IDC_KINDS, "Orvane KDW Print-Management Server");
        // The choice on the type page decides which settings follow, so the settings page is asked
        // for only after this step.
        d.Click(fw::ID_WIZNEXT);
        fw::test::DialogDriver page(*wizard.GetSettingsPage());
        page.SetText(TDbWorkflowServerPg::IDC_SERVER, service.BaseAddress());
        page.SetText(TDbWorkflowServerPg::IDC_USER, GoldenLogin().userName);
        page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, GoldenLogin().password);
        page.SetText(TDbWorkflowServerPg::IDC_GROUP_TYPE, "1");
        page.SetText(TDbWorkflowServerPg::IDC_SERVICE, "Shipping Labels");
        // With this box set, the wizard's login also goes to the preferences, where the checks of
        // serverUserName and serverServiceName look for it.
        page.SetCheck(TDbWorkflowServerPg::IDC_SAVE_WORKFLOW, 1);
        d.Click(fw::ID_WIZNEXT);
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_NE(GetActiveLabelView(), nullptr);
    CMainFrame::Instance()->GetToolbox()->OnAddDatabase();
    EXPECT_TRUE(label->GetLabel().HasOrvaneKDWDatasource());
    EXPECT_TRUE(label->IsModified());
    EXPECT_EQ(prefs.serverUserName, GoldenLogin().userName);
    EXPECT_EQ(prefs.serverServiceName, "Shipping Labels");
    label->SetModifiedFlag(false);
}

TEST_F(WorkflowProgramTest, TheActiveLabelsConnectionGoesBeforeThePreferencesWhereItIsSet) {
    ASSERT_TRUE(Start());
    TPreferences& prefs = *GetPreferences();
    prefs.serverAddress = "http://prefs.example/kdw/";
    prefs.serverUserName = "prefs-user";
    prefs.serverGroupTypeId = 1;
    OrvaneConnection& connection = *ActiveDocument()->GetLabel().GetOrvaneConnection();
    // A user name alone changes nothing. Address and login are chosen separately: the label's
    // address counts once it is set, and its login counts once its group type is no longer -1.
    // Setting the group to 4 therefore switches user name and group together.
    connection.SetUserName("label-user");
    // No address of its own: the preferences' one, even with a user name; group -1: the preferences' login.
    EXPECT_EQ(ServerBaseAddress(), "http://prefs.example/kdw/");
    EXPECT_EQ(DownloadServerLogin().userName, "prefs-user");
    // This address has no slash at the end, unlike the preferences' one, and must come back
    // exactly as it was set.
    connection.SetUrl("http://label.example/kdw");
    connection.SetGroupTypeId(4);
    EXPECT_EQ(ServerBaseAddress(), "http://label.example/kdw");
    EXPECT_EQ(DownloadServerLogin().userName, "label-user");
    EXPECT_EQ(DownloadServerLogin().groupTypeId, 4);
    // Upload and revise always take the preferences' login.
    EXPECT_EQ(PreferencesServerLogin().userName, "prefs-user");
}

TEST_F(WorkflowProgramTest, WithoutAnyServerLoginDownloadSaysSoAndOpensNoDialog) {
    ASSERT_TRUE(Start());
    // A group type of -1 stands for no login here as it does in a label's connection, so neither
    // source has one and the command stops at message 90650.
    GetPreferences()->serverGroupTypeId = -1;
    fw::test::MessageScript messages;
    messages.Expect(90650);
    EXPECT_TRUE(fw::CommandRouter::Instance().Execute(kIdDownloadTemplate));
    EXPECT_EQ(messages.ShownIds(), std::vector<unsigned>{90650});
}

TEST_F(WorkflowProgramTest, TheMainWindowShowsEachServerDialogsErrorAndAsksForNoRetry) {
    ASSERT_TRUE(Start());
    fw::MainFrame& frame = *CMainFrame::Instance();
    const int checkedOut = 410; // a server code with a message of its own
    // All five have to be handled alike: one message box for the error and a result of 0, which
    // asks for no retry.
    for (const fw::RegisteredMessage* message :
         {&DownloadTemplateErrorMessage(), &UploadTemplateErrorMessage(), &LayersErrorMessage(),
          &PromptOptionsErrorMessage(), &DataSourceTreeErrorMessage()}) {
        // Each round gets a new script, so the count of shown messages starts from zero again.
        fw::test::MessageScript messages;
        messages.Expect(OrvaneWebServices::Exception::MessageIdFor(checkedOut));
        EXPECT_EQ(frame.Send(*message, OrvaneWebServices::Exception(checkedOut)), 0);
        EXPECT_EQ(messages.ShownIds().size(), 1u);
        // A message without an error shows nothing and asks for no retry either.
        EXPECT_EQ(frame.Send(*message), 0);
    }
}

} // namespace
