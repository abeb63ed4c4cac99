// The database-connection wizard against a real SQLite file and a real PostgreSQL server: the kind, the
// settings, the tables and fields listed on the test page, the new connection on Finish, the last settings
// kept with a sealed password, a wrong password refused with the server's message, and 100 labels printed
// from the 100 rows of a server table through a field bound to the new connection.

#include "WizardTestProfile.h"
#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/StockDatabase.h"

#include "framework/core/archive.h"
#include "framework/testing/modal_script.h"
#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSource.h"
#include "wizards/database/TDataSourceTree.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbConnectionTypePg.h"
#include "wizards/database/TDbFileSettingsPg.h"
#include "wizards/database/TDbServerSettingsPg.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Identifier of the message box that Finish raises when the connection can't be made; the
// wrong-password test registers its answer under this number.
constexpr unsigned kIdsConnectionFailed = 90429;
const QString kLabelUser = QStringLiteral("label");
// Holds ';' and '}' on purpose. A connection string separates its parts with ';', so this password
// only comes through if it is quoted on the way in and unquoted on the way out. The CREATE ROLE
// statement in PartsServer spells out the same text, so change both together.
const QString kLabelPassword = QStringLiteral("pa;ss}word");

// The tables of the test page's tree with the fields of the first one: "Parts(Code,Name)".
QString TreeSummary(TDataSourceTree& tree) {
    // A wrong number of connections comes back as text, such as "connections: 0", so the
    // comparison in the test fails and shows the count.
    if (tree.topLevelItemCount() != 1) return QStringLiteral("connections: %1").arg(tree.topLevelItemCount());
    QTreeWidgetItem* connection = tree.topLevelItem(0);
    QStringList tables;
    for (int i = 0; i < connection->childCount(); ++i) {
        QTreeWidgetItem* table = connection->child(i);
        // Expanded before the children are counted, so that fields a tree adds only on expansion
        // are there to read.
        table->setExpanded(true);
        QStringList fields;
        for (int f = 0; f < table->childCount(); ++f)
            fields << table->child(f)->text(0);
        tables << table->text(0) + u'(' + fields.join(u',') + u')';
    }
    return tables.join(u' ');
}

// The server database "stock" with the table "parts" of 100 rows and a login that may read it.
const PostgresServer* PartsServer() {
    // Returns null when there is no server or the preparation failed, and the calling test then
    // skips itself.
    const PostgresServer* server = PostgresServer::Shared();
    // The static makes the statements run once per process. Two tests call this function, and a
    // second CREATE TABLE or CREATE ROLE would fail because the table and the role already exist.
    static const bool prepared = [&] {
        if (!server) return false;
        QString error;
        // lpad pads the number to three digits, so row 7 becomes "P007" with the name "Part 7".
        // Text order of the codes is then number order; without the padding "P10" would sort
        // before "P2" and the printed order expected below would not hold.
        const bool ok =
            server->Execute(QStringLiteral("stock"),
                            {QStringLiteral("CREATE TABLE parts (code text PRIMARY KEY, name text)"),
                             QStringLiteral("INSERT INTO parts SELECT 'P' || lpad(n::text, 3, '0'), 'Part ' || n FROM "
                                            "generate_series(1, 100) AS n"),
                             QStringLiteral("CREATE ROLE label LOGIN PASSWORD 'pa;ss}word'"),
                             QStringLiteral("GRANT SELECT ON parts TO label")},
                            &error);
        // Recorded as a failure of the test that calls first; later callers only get the
        // remembered false.
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }();
    return prepared ? server : nullptr;
}

// googletest builds a new fixture for each test, so scripted answers and recorded messages don't
// carry over from one test to the next.
class DatabaseWizard : public ::testing::Test {
protected:
    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;

    // Chooses the kind on the first page and goes on to its settings page.
    static void ChooseKind(DialogDriver& d, TDatabaseWizard& wizard, const QString& title) {
        DialogDriver(wizard.GetTypePage()).SelectString(TDbConnectionTypePg::IDC_KINDS, title);
        d.Click(fw::ID_WIZNEXT);
        // In a helper, ASSERT_EQ returns from the helper only: after a failure here the calling
        // lambda still goes on with its next step.
        ASSERT_EQ(wizard.GetActivePage(), wizard.GetSettingsPage());
    }
    // Call it after ChooseKind with the server kind: it dereferences the settings page and expects
    // the server edits on it.
    static void FillServer(TDatabaseWizard& wizard, const PostgresServer& server, const QString& password) {
        DialogDriver page(*wizard.GetSettingsPage());
        page.SetText(TDbServerSettingsPg::IDC_HOST, server.Host());
        page.SetText(TDbServerSettingsPg::IDC_PORT, QString::number(server.Port()));
        page.SetText(TDbServerSettingsPg::IDC_DATABASE, QStringLiteral("stock"));
        page.SetText(TDbServerSettingsPg::IDC_USER, kLabelUser);
        page.SetText(TDbServerSettingsPg::IDC_PASSWORD, password);
    }
};

TEST_F(DatabaseWizard, SqliteFileListsItsTablesAndFinishGivesTheConnection) {
    QTemporaryDir dir;
    const QString path = stockdb::MakeStock(dir);
    TDatabaseWizard wizard;
    // Registered before DoModal, which blocks until the dialog ends; the lambda works the pages
    // from inside that call, and the button it presses last becomes DoModal's result.
    ms.On<TDatabaseWizard>([&](DialogDriver& d) {
        ChooseKind(d, wizard, QStringLiteral("SQLite Database File"));
        DialogDriver(*wizard.GetSettingsPage()).SetText(TDbFileSettingsPg::IDC_FILE, path);
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.GetTestPage());
        // The page proposes this name itself. The test leaves it alone and finds it again as the
        // name of the data source after Finish.
        EXPECT_EQ(DialogDriver(wizard.GetTestPage()).Text(TDbConnectionTestPg::IDC_NAME), "stock");
        EXPECT_EQ(TreeSummary(*wizard.GetTestPage().GetTree()), "Parts(Code,Name)");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_EQ(wizard.DoModal(), fw::ID_WIZFINISH);
    ASSERT_NE(wizard.GetDataSource(), nullptr);
    EXPECT_EQ(wizard.GetDataSource()->GetName(), "stock");
    EXPECT_EQ(TDataSource::GetConnectionValue(wizard.GetDataSource()->GetConnectionString(), "Database"), path);

    // The next wizard starts from these settings.
    TDatabaseWizard again;
    // No kind is chosen this time: that Next leads straight to the file page shows that the kind
    // was kept along with the path.
    ms.On<TDatabaseWizard>([&](DialogDriver& d) {
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(DialogDriver(*again.GetSettingsPage()).Text(TDbFileSettingsPg::IDC_FILE), path);
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), fw::IDCANCEL);
    EXPECT_EQ(again.GetDataSource(), nullptr);
}

TEST_F(DatabaseWizard, PostgresServerConnectionPrintsOneLabelPerRowAndKeepsNoPasswordInClear) {
    const PostgresServer* server = PartsServer();
    if (!server) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
    TDatabaseWizard wizard;
    ms.On<TDatabaseWizard>([&](DialogDriver& d) {
        ChooseKind(d, wizard, QStringLiteral("PostgreSQL Server"));
        FillServer(wizard, *server, kLabelPassword);
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(TreeSummary(*wizard.GetTestPage().GetTree()), "parts(code,name)");
        // The field below finds its connection by this name, so the two spellings have to agree.
        DialogDriver(wizard.GetTestPage()).SetText(TDbConnectionTestPg::IDC_NAME, QStringLiteral("Stock"));
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_EQ(wizard.DoModal(), fw::ID_WIZFINISH);

    CQVDLabel label;
    // 4 by 5 makes 20 labels a page, so the 100 rows spread over five pages and the run has to
    // keep its place in the table from page to page.
    runtest::SetGrid(label, 4, 5);
    ASSERT_TRUE(label.GetDataSources()->Add(wizard.TakeDataSource()));
    auto field = std::make_unique<CDBSource>();
    field->SetDataSourceName(QStringLiteral("Stock"));
    field->SetTable(QStringLiteral("parts"));
    field->SetDataField(QStringLiteral("name"));
    const int name = label.AddObject(runtest::SmallText({0, 0}, 1), std::move(field));

    // The host holds only a raw pointer to the factory. Declared before the host and the run, the
    // factory is destroyed after both.
    const std::unique_ptr<IDatabaseFactory> factory =
        IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory());
    runtest::TestHost host;
    host.factory = factory.get();
    // -1 sets no fixed number of labels: the run goes on until the table has no more rows.
    auto run = label.BeginRun(runtest::Options(-1), &host, runtest::Printer());
    // Each cell reads as a key, '=' and the value. section(u'=', 1) takes everything after the
    // first '=', so a value that contains '=' itself stays whole.
    QStringList printed;
    for (const QStringList& page : runtest::RunAll(*run, name))
        for (const QString& cell : page)
            printed << cell.section(u'=', 1);
    run->Finish(true);
    EXPECT_TRUE(run->DataErrors().isEmpty()) << run->DataErrors().join(u'\n').toStdString();
    QStringList expected;
    for (int n = 1; n <= 100; ++n)
        expected << QStringLiteral("Part %1").arg(n);
    // Rows come in the order of the first column ("P001" ... "P100").
    EXPECT_EQ(printed, expected);

    // Neither the label's bytes nor the profile hold the password in clear.
    QByteArray bytes;
    {
        // The inner scope closes the archive and the buffer before the bytes are examined.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        fw::Archive ar(buffer, fw::Archive::store);
        ar.WriteObject(&label);
        ar.Close();
    }
    // Without this check an empty archive would pass the password check below.
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(wizardtest::Contains(bytes, kLabelPassword));
    const QByteArray profileBytes = profile.AllFiles();
    // Shows that the settings did reach the profile; otherwise the missing password would prove
    // nothing.
    EXPECT_TRUE(profileBytes.contains("stock")) << profileBytes.toStdString();
    EXPECT_FALSE(wizardtest::Contains(profileBytes, kLabelPassword));

    // The sealed password still serves the next run of the wizard.
    TDatabaseWizard again;
    ms.On<TDatabaseWizard>([&](DialogDriver& d) {
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(DialogDriver(*again.GetSettingsPage()).Text(TDbServerSettingsPg::IDC_PASSWORD), kLabelPassword);
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), fw::IDCANCEL);
}

TEST_F(DatabaseWizard, WrongPasswordShowsTheServersMessageAndSavesNothing) {
    const PostgresServer* server = PartsServer();
    if (!server) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
    TDatabaseWizard wizard;
    ms.On<TDatabaseWizard>([&](DialogDriver& d) {
        ChooseKind(d, wizard, QStringLiteral("PostgreSQL Server"));
        FillServer(wizard, *server, QStringLiteral("not-the-password"));
        d.Click(fw::ID_WIZNEXT);
        // A refused login still leads on to the test page, which shows the server's answer in its
        // status text.
        EXPECT_TRUE(DialogDriver(wizard.GetTestPage())
                        .Text(TDbConnectionTestPg::IDC_STATUS)
                        .contains(QStringLiteral("password authentication failed")));
        // Click, not Press, because the dialog has to stay open: Finish raises the message box,
        // and the wizard goes on until Cancel.
        d.Click(fw::ID_WIZFINISH);
        EXPECT_FALSE(d.IsEnded());
        return d.Press(fw::IDCANCEL);
    });
    ms.OnMessage(kIdsConnectionFailed, fw::IDOK);
    EXPECT_EQ(wizard.DoModal(), fw::IDCANCEL);
    // Exactly one box: the failure on Next went to the status text only. The ASSERT also guards
    // the index below.
    ASSERT_EQ(ms.Messages().size(), 1u);
    EXPECT_TRUE(ms.Messages()[0].text.contains(QStringLiteral("password authentication failed for user \"label\"")))
        << ms.Messages()[0].text.toStdString();
    EXPECT_FALSE(ms.Messages()[0].text.contains(QStringLiteral("not-the-password")));
    EXPECT_EQ(wizard.GetDataSource(), nullptr);
    // "stock" is the database name typed above, which the profile does contain after a successful
    // Finish.
    EXPECT_FALSE(profile.AllFiles().contains("stock"));
}

} // namespace
