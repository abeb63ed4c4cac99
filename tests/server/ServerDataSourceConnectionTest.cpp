// The label view's server data-source connection against the spyne service: the connection wizard after a
// refused login and from Workflow > Last Saved Settings, where the new login is kept, the print-management
// server as a kind of Database Setup's wizard, and the check that a changed connection still has the label's
// database fields (real SQLite files).

#include "tests/server/support/WorkflowDialogTest.h"
#include "tests/support/LabelWindow.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CText.h"
#include "server/datasource/TDbWorkflowServerPg.h"
#include "server/datasource/WorkflowServerConnectionKind.h"
#include "view/CQuorviID32View.h"
#include "view/serversource/ServerConnectionValues.h"
#include "view/undo/TUndoOp.h"
#include "wizards/database/CDatabaseSetupDlg.h"
#include "wizards/database/DatabaseConnections.h"
#include "wizards/database/TDataSourceTree.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbConnectionTypePg.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/dataobject/TWizDataSourcePg.h"
#include "wizards/dataobject/TWizDatabasePg.h"
#include "wizards/text/TTextWizard.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using fw::test::DialogDriver;

// Drives the label view's server connection, its menu commands and its field check with scripted
// dialogs. The results are looked for in three places: the preferences, the label's own server
// connection and the connection strings of its data sources. ServerSourceTest supplies a label
// window, a private profile and the script, whose handlers must be queued before the call that
// opens their dialog because they run inside its modal loop. FieldsInSource works without a
// server, on SQLite files that MakeDatabase writes.
constexpr int kIdDatabaseSetup = 39053;
constexpr int kIdLastSavedSettings = 39117;
constexpr unsigned kIdsFieldsMissing = 92206;
const QString kRightPassword = QStringLiteral("label");
const QString kService = QStringLiteral("Shipping Labels");

// A label window in a private profile, with the server kind in the connection wizard.
class ServerSourceTest : public WorkflowDialogTest {
protected:
    // The base SetUp runs first, since the values set here build on it. Profile folder and key
    // file are redirected before the window exists, so the window never works with the user's own
    // profile.
    void SetUp() override {
        WorkflowDialogTest::SetUp();
        prefs.serverServiceName = kService;
        ASSERT_TRUE(dir.isValid());
        qputenv("QUORVI_PROFILE_DIR", dir.filePath(QStringLiteral("profile")).toLocal8Bit());
        qputenv("QUORVI_KEY_FILE", dir.filePath(QStringLiteral("secret.key")).toLocal8Bit());
        InstallWorkflowServerConnectionKind();
        window = std::make_unique<testsupport::LabelWindow>(QSize(420, 300), [](CQuorviID32Doc& doc) {
            testsupport::SetOneCellLayout(doc.GetLabel(), QSize(2880, 1440));
        });
        // Laying out the label while the window is built must not count as a change, so every test
        // starts unmodified.
        window->Doc().SetModifiedFlag(false);
    }
    // The window goes first, while the private profile is still in force and the base fixture
    // still stands.
    void TearDown() override {
        window.reset();
        qunsetenv("QUORVI_PROFILE_DIR");
        qunsetenv("QUORVI_KEY_FILE");
        WorkflowDialogTest::TearDown();
    }
    // Dereferences without a check, so it may be called only while the window exists.
    OrvaneConnection& LabelConnection() const { return *window->Label().GetOrvaneConnection(); }
    // The password goes in bare and so must hold no semicolon; one like p;w would need braces.
    // Passing the three values in one arg call keeps a percent sign in one of them from being
    // taken for a placeholder.
    QString ServerSourceString(const QString& password) const {
        return QStringLiteral("Driver=OrvaneKDW;Server=%1;UID=designer;PWD=%2;GroupTypeId=1;Service=%3")
            .arg(service.BaseAddress(), password, kService);
    }
    // On the server page: the password (and the save choice), then Next (the login test) and Finish.
    static int FinishWithPassword(DialogDriver& d, const QString& password, bool keepAsWorkflowLogin = false) {
        // The wizard must already stand on the server page, as the settings page is driven
        // directly.
        auto& wizard = d.Dialog<TDatabaseWizard>();
        DialogDriver page(*wizard.GetSettingsPage());
        page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, password);
        // The box is set in both directions, so the outcome does not depend on the state in which
        // the wizard opened.
        page.SetCheck(TDbWorkflowServerPg::IDC_SAVE_WORKFLOW, keepAsWorkflowLogin ? 1 : 0);
        d.Click(fw::ID_WIZNEXT);
        // A refused login reaches the test page as well, so this alone does not prove success; the
        // callers' checks of the saved password do.
        EXPECT_EQ(wizard.GetActivePage(), &wizard.GetTestPage());
        // A connection of the label is named on the test page.
        EXPECT_FALSE(wizard.GetTestPage().GetDlgItem(TDbConnectionTestPg::IDC_NAME)->isHidden());
        return d.Press(fw::ID_WIZFINISH);
    }

    // Declared before the window, so the folder is deleted after it.
    QTemporaryDir dir;
    std::unique_ptr<testsupport::LabelWindow> window;
    fw::test::ModalScript script;
};

// Without a data source the preferences take the new login unasked. With one they take it only if
// the user ticks the box, so the second case leaves prefs-old in place and the third replaces it.
TEST_F(ServerSourceTest, ARefusedLoginOpensTheFailureWizardAndKeepsTheNewLoginWhereTheCallerAsks) {
    struct Case {
        const char* name;
        bool withDataSource;
        bool keepAsWorkflowLogin;
        bool preferencesTakeIt;
    };
    for (const Case c : {Case{"no data source", false, false, true}, Case{"data source", true, false, false},
                         Case{"data source, kept as the workflow's", true, true, true}}) {
        SCOPED_TRACE(c.name);
        // Three different passwords show where a value came from: prefs-old is the preferences',
        // stale the label's, and the right one the user's. All are set again each round because
        // the round before overwrote them.
        prefs.serverPassword = "prefs-old";
        LabelConnection().SetUrl(service.BaseAddress());
        LabelConnection().SetUserName("designer");
        LabelConnection().SetPassword("stale");
        LabelConnection().SetGroupTypeId(1);
        LabelConnection().SetServiceName(kService);
        TDataSource* source = nullptr;
        if (c.withDataSource) {
            // The window is shared by the rounds, so the source left by the second case must go
            // before the third adds its own of the same name.
            window->Label().GetDataSources()->RemoveAll();
            window->Label().GetDataSources()->Add(
                std::make_unique<TDataSource>("Workflow", ServerSourceString("stale")));
            // The label's list owns the source; this pointer holds only until the next RemoveAll.
            source = window->Label().GetDataSources()->FindByName("Workflow");
        }
        // Cleared after the preparation, so that the flag read at the end speaks only for the
        // wizard.
        window->Doc().SetModifiedFlag(false);
        script.On<TDatabaseWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            EXPECT_EQ(wizard.windowTitle(), "Orvane KDW Connection Failure");
            DialogDriver page(*wizard.GetSettingsPage());
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_STATUS), "Login information invalid.  Please try again.");
            // Prefilled from the label's server connection, not the preferences.
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_PASSWORD), "stale");
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_SERVICE), kService);
            // With a data source the user chooses whether the preferences take the login.
            EXPECT_EQ(page.Enabled(TDbWorkflowServerPg::IDC_SAVE_WORKFLOW), c.withDataSource);
            // FinishWithPassword does not fit here: it sets the save box, which is disabled in
            // this case, and expects a connection name on the test page.
            if (!c.withDataSource) {
                page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, kRightPassword);
                d.Click(fw::ID_WIZNEXT);
                return d.Press(fw::ID_WIZFINISH);
            }
            return FinishWithPassword(d, kRightPassword, c.keepAsWorkflowLogin);
        });
        // The main frame's arguments for error 110.
        EXPECT_TRUE(
            window->View().ConnectServerDataSource(false, source == nullptr, true, source, true, 110, true, true));
        // The label's own server connection takes the new login in all three cases, whatever the
        // preferences do.
        EXPECT_EQ(LabelConnection().GetPassword(), kRightPassword);
        EXPECT_EQ(prefs.serverPassword, c.preferencesTakeIt ? kRightPassword : "prefs-old");
        if (source) {
            EXPECT_EQ(source->GetName(), "Workflow");
            // The existing source is changed in place: same name, same object, new PWD value in
            // its string.
            EXPECT_EQ(TDataSource::GetConnectionValue(source->GetConnectionString(), "PWD"), kRightPassword);
        }
        // A new connection string is a change of the label; the login of its server connection is not.
        EXPECT_EQ(window->Doc().IsModified(), c.withDataSource);
    }
}

TEST_F(ServerSourceTest, LastSavedSettingsCancelledSavesNothingAndFinishedSavesEverywhere) {
    prefs.serverPassword = "prefs-old";
    // The cancelled round has to come first. After a finished one the label's connection would
    // already hold group 1 and the right password, and the check for untouched values would fail.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish);
        script.On<TDatabaseWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            EXPECT_EQ(wizard.windowTitle(), "Orvane KDW Last Saved Connection Settings");
            DialogDriver page(*wizard.GetSettingsPage());
            EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_PASSWORD), "prefs-old");
            // The command keeps the login as the workflow's anyway: the choice says so and stays.
            EXPECT_EQ(page.Check(TDbWorkflowServerPg::IDC_SAVE_WORKFLOW), 1);
            EXPECT_FALSE(page.Enabled(TDbWorkflowServerPg::IDC_SAVE_WORKFLOW));
            if (!finish) return d.Press(fw::IDCANCEL);
            // The steps are written out because FinishWithPassword expects a visible connection
            // name, which this wizard hides.
            page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, kRightPassword);
            d.Click(fw::ID_WIZNEXT);
            // Only the login is checked: no connection name and no tables to show.
            EXPECT_TRUE(wizard.GetTestPage().GetDlgItem(TDbConnectionTestPg::IDC_NAME)->isHidden());
            EXPECT_TRUE(wizard.GetTestPage().GetTree()->isHidden());
            return d.Press(fw::ID_WIZFINISH);
        });
        // Returns only when the scripted wizard has closed, so the checks below see the final
        // state.
        window->View().OnCmdMsg(kIdLastSavedSettings, nullptr, {});
        EXPECT_EQ(prefs.serverPassword, finish ? kRightPassword : "prefs-old");
        EXPECT_EQ(LabelConnection().GetPassword(), finish ? kRightPassword : "");
        // Group -1 is what the label's connection holds before any login was stored in it;
        // finishing brings in group 1 from the preferences.
        EXPECT_EQ(LabelConnection().GetGroupTypeId(), finish ? 1 : -1);
        // The label's database fields as they were stay one undo step away either way.
        ASSERT_NE(window->View().undoStack.GetTop(), nullptr);
        EXPECT_EQ(window->View().undoStack.GetTop()->GetDescription(), "Merge Database Info");
        EXPECT_FALSE(window->Doc().IsModified());
    }
}

// One wizard is taken through two failures in turn, which shows that a failed test leaves it
// usable: Back returns to the server page and another try can follow.
TEST_F(ServerSourceTest, AWrongLoginOrAnUnknownServiceKeepsTheWizardOpenWithTheServersReason) {
    script.On<TDatabaseWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TDatabaseWizard>();
        DialogDriver page(*wizard.GetSettingsPage());
        page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, "wrong");
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(DialogDriver(wizard.GetTestPage()).Text(1003),
                  "The connection failed:\nLogin information invalid.  Please try again.");
        // The settings page is still the same dialog after Back, so the driver made above can go
        // on being used.
        d.Click(fw::ID_WIZBACK);
        page.SetText(TDbWorkflowServerPg::IDC_PASSWORD, kRightPassword);
        // With the right password the login passes and the check gets as far as the service name.
        // The two messages thus show the order: login first, then the service among those offered.
        page.SetText(TDbWorkflowServerPg::IDC_SERVICE, "Nowhere");
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(DialogDriver(wizard.GetTestPage()).Text(1003),
                  "The connection failed:\nThe server accepted the login but offers no service named \"Nowhere\".");
        return d.Press(fw::IDCANCEL);
    });
    // Cancelling after failed tests makes the call return false.
    EXPECT_FALSE(window->View().ConnectServerDataSource(true, true, true, nullptr, false, 0, false, true));
    EXPECT_EQ(prefs.serverPassword, kRightPassword); // the fixture's, untouched
}

// The flag must end as it began unless a connection was really added: a modified label stays
// modified after Cancel, and OK without a change does not mark a clean one.
TEST_F(ServerSourceTest, DatabaseSetupKeepsTheModifiedStateUnlessTheConnectionsChange) {
    EXPECT_EQ(fw::Str(kIdDatabaseSetup), "Database Setup\nDatabase Setup"); // status text and tip
    struct Case {
        const char* name;
        bool startModified;
        int action; // 0 Cancel, 1 OK without a change, 2 add the server connection kept as the workflow's login
        bool endModified;
    };
    // The case that adds a connection comes last. All rounds share one label, so its server source
    // would still be there in a later round that expects none.
    for (const Case c : {Case{"cancel, clean", false, 0, false}, Case{"cancel, modified", true, 0, true},
                         Case{"OK unchanged", false, 1, false}, Case{"server connection added", false, 2, true}}) {
        SCOPED_TRACE(c.name);
        // A user name that no dialog step types, so finding designer in the preferences afterwards
        // proves that the wizard saved its login.
        prefs.serverUserName = "someone";
        window->Doc().SetModifiedFlag(c.startModified);
        script.On<CDatabaseSetupDlg>([&](DialogDriver& d) {
            if (c.action == 0) return d.Press(fw::IDCANCEL);
            // The click opens the connection wizard in a nested modal loop and returns when that
            // has closed; only then is OK pressed.
            if (c.action == 2) d.Click(CDatabaseSetupDlg::IDC_ADD);
            return d.Press(fw::IDOK);
        });
        if (c.action == 2) {
            // Queued before the command runs, since the wizard opens while the setup dialog's own
            // handler is still at work.
            script.On<TDatabaseWizard>([&](DialogDriver& d) {
                auto& wizard = d.Dialog<TDatabaseWizard>();
                DialogDriver(wizard.GetTypePage())
                    .SelectString(TDbConnectionTypePg::IDC_KINDS, "Orvane KDW Print-Management Server");
                d.Click(fw::ID_WIZNEXT);
                DialogDriver page(*wizard.GetSettingsPage());
                // A new server connection starts from the workflow's saved login.
                EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_USER), "someone");
                EXPECT_EQ(page.Text(TDbWorkflowServerPg::IDC_SERVER), service.BaseAddress());
                page.SetText(TDbWorkflowServerPg::IDC_SERVER, service.BaseAddress());
                page.SetText(TDbWorkflowServerPg::IDC_USER, "designer");
                page.SetText(TDbWorkflowServerPg::IDC_GROUP_TYPE, "1");
                page.SetText(TDbWorkflowServerPg::IDC_SERVICE, kService);
                return FinishWithPassword(d, kRightPassword, true);
            });
        }
        window->View().OnCmdMsg(kIdDatabaseSetup, nullptr, {});
        EXPECT_EQ(window->Doc().IsModified(), c.endModified);
        // Only the added server connection makes the label count as having a server source.
        EXPECT_EQ(window->Label().HasOrvaneKDWDatasource(), c.action == 2);
        // The server connection kept as the workflow's login gives the preferences its user.
        EXPECT_EQ(prefs.serverUserName, c.action == 2 ? "designer" : "someone");
    }
}

TEST_F(ServerSourceTest, TheDataWizardsNewServerConnectionKeptAsTheWorkflowsGivesThePreferencesItsLogin) {
    // Differs from the service chosen below, so the last check can tell a saved login from an
    // untouched one.
    prefs.serverServiceName = "Product Labels";
    CQVDLabel& label = window->Label();
    // The label takes over the text object; the id is kept to find it again for the wizard.
    const int textId = label.AddObject(std::make_unique<CText>(), -1);
    // Leads the text wizard to its database page, opens the connection wizard from there and then
    // cancels. The preferences must keep the new login all the same, because the inner wizard was
    // finished.
    script.On<TTextWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TTextWizard>();
        // Steps on whatever pages come first, so the test does not depend on their number. It
        // relies on the data source page lying ahead, as nothing else ends the loop.
        while (wizard.GetActivePage() != &wizard.GetDataSourcePage())
            d.Click(fw::ID_WIZNEXT);
        DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceDatabase);
        d.Click(fw::ID_WIZNEXT);
        // Blocks until the connection wizard, whose handler is queued next, has closed.
        DialogDriver(*wizard.GetActivePage()).Click(TWizDatabasePg::IDC_ADD_CONNECTION);
        return d.Press(fw::IDCANCEL);
    });
    script.On<TDatabaseWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TDatabaseWizard>();
        DialogDriver(wizard.GetTypePage())
            .SelectString(TDbConnectionTypePg::IDC_KINDS, "Orvane KDW Print-Management Server");
        d.Click(fw::ID_WIZNEXT);
        // Only the service is typed; server, user and group come filled in from the preferences,
        // as for any new server connection.
        DialogDriver(*wizard.GetSettingsPage()).SetText(TDbWorkflowServerPg::IDC_SERVICE, kService);
        return FinishWithPassword(d, kRightPassword, true);
    });
    // False, because the outer wizard was cancelled.
    EXPECT_FALSE(RunDataObjectWizard(label.GetObject(textId), &label, true));
    EXPECT_EQ(prefs.serverServiceName, kService);
}

TEST(ServerConnectionValues, TheFiveKeysAreReadAndAGroupThatIsNoNumberIsZero) {
    struct Case {
        const char* connectionString;
        int groupTypeId;
    };
    // Spaces around the number are ignored, so " 12 " reads as 12. Text, an empty value and a
    // missing key all give 0, which means a caller cannot tell these apart by the group.
    for (const Case c : {Case{"GroupTypeId=7", 7}, Case{"GroupTypeId= 12 ", 12}, Case{"GroupTypeId=abc", 0},
                         Case{"GroupTypeId=", 0}, Case{"Server=x", 0}}) {
        SCOPED_TRACE(c.connectionString);
        EXPECT_EQ(ServerConnectionValues::Parse(QString::fromLatin1(c.connectionString)).groupTypeId, c.groupTypeId);
    }
    // Keys match in any case, as server, uid and SERVICE show. Braces protect a semicolon: {p;w}
    // is read as p;w and does not end the value after p.
    const ServerConnectionValues values =
        ServerConnectionValues::Parse("Driver=OrvaneKDW;server=http://h/;uid=u;pwd={p;w};GroupTypeId=3;SERVICE=s");
    EXPECT_EQ(values.server, "http://h/");
    EXPECT_EQ(values.userName, "u");
    EXPECT_EQ(values.password, "p;w");
    EXPECT_EQ(values.serviceName, "s");
}

TEST_F(ServerSourceTest, SavingOnlyTakesTheDataSourcesLoginIntoThePreferences) {
    // Database Setup's call: no wizard, the new connection's values into the preferences.
    TDataSource source("Workflow", "Driver=OrvaneKDW;Server=http://kdw/;UID=clerk;PWD=pw;GroupTypeId=x;Service=S");
    // No handler is scripted because no wizard may open. The result is false even though the
    // values are saved, so it must not be read as a failure to save.
    EXPECT_FALSE(window->View().ConnectServerDataSource(false, true, false, &source, false, 0, false, false));
    EXPECT_EQ(prefs.serverAddress, "http://kdw/");
    EXPECT_EQ(prefs.serverUserName, "clerk");
    EXPECT_EQ(prefs.serverPassword, "pw");
    // The group x in the string is no number and is stored as 0, replacing whatever group was
    // there.
    EXPECT_EQ(prefs.serverGroupTypeId, 0);
    EXPECT_EQ(prefs.serverServiceName, "S");
    // The label's own connection is left alone; it still has its initial group.
    EXPECT_EQ(LabelConnection().GetGroupTypeId(), -1);
}

// The field check against real SQLite files; no server needed.
class FieldsInSource : public testsupport::ServicesTest {
protected:
    // Makes no window: each case calls NewWindow for itself, and AddField needs one to exist.
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        InstallDatabaseConnections();
    }
    void NewWindow() {
        // Without this the assignment below would build the new window while the old one is still
        // alive.
        window.reset();
        window = std::make_unique<testsupport::LabelWindow>(QSize(420, 300), [](CQuorviID32Doc& doc) {
            testsupport::SetOneCellLayout(doc.GetLabel(), QSize(2880, 1440));
        });
    }
    void TearDown() override {
        window.reset();
        ServicesTest::TearDown();
    }
    // The name serves both as file name and as Qt's connection name, so it must be unique while in
    // use. Statements run in the given order: a table has to come before a view that reads it.
    QString MakeDatabase(const QString& name, const QStringList& statements) {
        const QString path = dir.filePath(name);
        {
            // Database and query live in a block of their own because Qt wants no object left that
            // uses a connection when removeDatabase is called for it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return path;
    }
    CDBSource* AddField(const QString& connection, const QString& table, const QString& column) {
        auto field = std::make_unique<CDBSource>();
        field->SetDataSourceName(connection);
        field->SetTable(table);
        field->SetDataField(column);
        // Taken before the move, which leaves the unique_ptr empty. The label owns the field from
        // then on, so the pointer is good only until the next NewWindow.
        CDBSource* raw = field.get();
        window->Label().AddObject(std::make_unique<CText>(), std::move(field));
        return raw;
    }

    QTemporaryDir dir;
    std::unique_ptr<testsupport::LabelWindow> window;
};

// The check is all or nothing. If every field reading the old source exists in the new one, all of
// them are moved and take the database's spelling of the table, so open_orders becomes
// OPEN_ORDERS. If one is missing, none is moved or respelled.
TEST_F(FieldsInSource, TablesAndColumnsMatchWithoutCaseAndAMissingFieldMovesNothing) {
    const QString database = MakeDatabase(
        "new.db", {"CREATE TABLE ORDERS (ID INTEGER, NAME TEXT)", "CREATE VIEW OPEN_ORDERS AS SELECT ID FROM ORDERS"});
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> fields; // table, column of the fields reading "Old"
        QString databasePath;
        bool passes;
        QString missing;
        QStringList tablesAfter;
    };
    // Never created, so opening it fails.
    const QString nowhere = dir.filePath("absent.db");
    // In the second case Customers.Name is used by two fields but reported once, and Orders.Id
    // stays with the old source although the new one has it. When the database does not open,
    // every field counts as missing and is listed in the order of the fields.
    for (const Case& c : {
             Case{"table and view, other case",
                  {{"Orders", "Id"}, {"Orders", "Name"}, {"open_orders", "id"}},
                  database,
                  true,
                  {},
                  {"ORDERS", "ORDERS", "OPEN_ORDERS"}},
             Case{"one of two tables missing",
                  {{"Orders", "Id"}, {"Customers", "Name"}, {"Customers", "Name"}},
                  database,
                  false,
                  " [Customers] - [Name]\n",
                  {"Orders", "Customers", "Customers"}},
             Case{"a column missing", {{"Orders", "Total"}}, database, false, " [Orders] - [Total]\n", {"Orders"}},
             Case{"database that does not open",
                  {{"Orders", "Id"}, {"Orders", "Name"}},
                  nowhere,
                  false,
                  " [Orders] - [Id]\n [Orders] - [Name]\n",
                  {"Orders", "Orders"}},
         }) {
        SCOPED_TRACE(c.name);
        // A new label for each case, so fields of the case before are not checked along with
        // these.
        NewWindow();
        std::vector<CDBSource*> fields;
        for (const auto& [table, column] : c.fields)
            fields.push_back(AddField("Old", table, column));
        // Reads the same table through another connection. It shows that fields are picked by
        // source name, not by table.
        CDBSource* elsewhere = AddField("Other", "Orders", "Id");
        // No file old.db is ever made; the check passes without it, so the old source need not be
        // reachable.
        TDataSource old("Old", "Driver=SQLite;Database=" + dir.filePath("old.db"));
        TDataSource chosen("New", "Driver=SQLite;Database=" + c.databasePath);
        fw::test::MessageScript messages;
        if (!c.passes) messages.Expect(kIdsFieldsMissing);
        EXPECT_EQ(window->View().CheckFieldsExistInSource(chosen, old, true), c.passes);
        if (!c.passes) {
            // One box lists all missing fields together, so exactly one may appear however many
            // are missing.
            ASSERT_EQ(messages.Shown().size(), 1u);
            EXPECT_EQ(messages.Shown()[0].text, "The Data Source can not be changed.  The following fields on the "
                                                "label do not exist in the Data Source selected:\n\n" +
                                                    c.missing);
            // The flags also carry the button choice; the mask leaves only the icon to compare.
            EXPECT_EQ(messages.Shown()[0].flags & fw::MB_ICONMASK, fw::MB_ICONERROR);
        }
        QStringList tables;
        for (CDBSource* field : fields) {
            tables << field->GetTable();
            EXPECT_EQ(field->GetDataSourceName(), c.passes ? "New" : "Old");
        }
        EXPECT_EQ(tables, c.tablesAfter);
        EXPECT_EQ(elsewhere->GetDataSourceName(), "Other");
        EXPECT_EQ(elsewhere->GetTable(), "Orders");
    }
}

} // namespace
