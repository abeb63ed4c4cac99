// A label keeps no connection password, so the user's sealed store gives it back: a text bound to a field
// of the PostgreSQL server through the wizard, saved and reopened as a fresh document, still prints each
// record; without the store the reopened connection does not open; no file the program wrote holds the
// password in clear.

#include "WizardTestProfile.h"
#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/support/PostgresServer.h"

#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "orvanedb/ConnectionPasswords.h"
#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbServerSettingsPg.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/text/TTextWizard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Runs labels and connections against the password store, once with a real PostgreSQL server and
// once with connection strings alone. The first test drives the wizards by script, saves the label
// and destroys the document, so the reopened one has only the label file and the store to work
// from; this function then prints it and returns the cell texts. The second test starts from an
// unreadable store and follows it through a lookup, a save and further lookups. Both first create
// a private profile, which redirects the profile folder and the key file through environment
// variables for the length of the test.
QStringList PrintedThroughTheDatabaseLibrary(CQVDLabel& label, int objectId) {
    const std::unique_ptr<IDatabaseFactory> factory =
        IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory());
    runtest::TestHost host;
    // The host gets a bare pointer, so the factory is declared before the host and the run and
    // outlives both.
    host.factory = factory.get();
    auto run = label.BeginRun(runtest::Options(-1), &host, runtest::Printer());
    QStringList values;
    // A cell has the form name=value; section from index 1 keeps everything after the first equals
    // sign, so a value that contains one stays whole.
    for (const QStringList& page : runtest::RunAll(*run, objectId))
        for (const QString& cell : page)
            values << cell.section(u'=', 1);
    run->Finish(true);
    return values;
}

// A file that cannot be opened reads as empty, the same as an empty file, so a caller that needs
// the file to exist must check for content.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ConnectionPasswordStore, AReopenedLabelReadsItsServerFieldWithTheSealedPassword) {
    const PostgresServer* server = PostgresServer::Shared();
    // The skip returns from the test at once, so a machine without a server reports it as skipped,
    // not failed.
    if (!server) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
    QString error;
    ASSERT_TRUE(server->Execute(QStringLiteral("depot"),
                                {QStringLiteral("CREATE TABLE crates (id int PRIMARY KEY, code text)"),
                                 QStringLiteral("INSERT INTO crates VALUES (1, 'C-100'), (2, 'C-200'), (3, 'C-300')")},
                                &error))
        << error.toStdString();
    // Declared before the documents and so destroyed after them: the redirected profile stays in
    // force as long as they live.
    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crates.qvl"));

    {
        CQuorviID32Doc doc;
        // The three labels of the grid match the three rows of the table, one record each.
        runtest::SetGrid(doc.GetLabel(), 3, 1);
        const int textId = doc.GetLabel().AddObject(runtest::SmallText({0, 0}, 1), runtest::Constant("x", "Code"));
        // Only registers the script. It runs when the text wizard's script below clicks the button
        // that adds a connection, so both scripts must be in place before the wizard is started.
        ms.On<TDatabaseWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            DialogDriver(wizard.GetTypePage()).SelectString(TDbConnectionTypePg::IDC_KINDS, "PostgreSQL Server");
            d.Click(fw::ID_WIZNEXT);
            DialogDriver settings(*wizard.GetSettingsPage());
            settings.SetText(TDbServerSettingsPg::IDC_HOST, server->Host());
            settings.SetText(TDbServerSettingsPg::IDC_PORT, QString::number(server->Port()));
            settings.SetText(TDbServerSettingsPg::IDC_DATABASE, "depot");
            settings.SetText(TDbServerSettingsPg::IDC_USER, server->SuperUser());
            settings.SetText(TDbServerSettingsPg::IDC_PASSWORD, server->SuperPassword());
            d.Click(fw::ID_WIZNEXT);
            return d.Press(fw::ID_WIZFINISH);
        });
        ms.On<TTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TTextWizard>();
            d.Click(fw::ID_WIZNEXT);
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceDatabase);
            d.Click(fw::ID_WIZNEXT);
            // The page is fetched after the click on Next, because the active page changes with
            // it.
            DialogDriver page(*wizard.GetActivePage());
            page.Click(TWizDatabasePg::IDC_ADD_CONNECTION);
            // The order matters: the tables come from the connection just added, and the fields
            // from the chosen table.
            page.SelectString(TWizDatabasePg::IDC_TABLES, "crates");
            page.SelectString(TWizDatabasePg::IDC_FIELDS, "code");
            return d.Press(fw::ID_WIZFINISH);
        });
        ASSERT_TRUE(RunDataObjectWizard(doc.GetLabel().GetObject(textId), &doc.GetLabel(), true));
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }

    CQuorviID32Doc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CQVDLabel& label = reopened.GetLabel();
    ASSERT_EQ(label.GetDataSources()->GetCount(), 1);
    // Kept for the end of the test, where the same string, with no password in it, is used to
    // connect once more.
    const QString stored = label.GetDataSources()->GetAt(0)->GetConnectionString();
    EXPECT_EQ(TDataSource::GetConnectionValue(stored, "Password"), QString());
    const int textId = label.GetAllLabelObjs().front()->GetID();
    EXPECT_EQ(PrintedThroughTheDatabaseLibrary(label, textId), (QStringList{"C-100", "C-200", "C-300"}));

    // Nothing the program wrote holds the password in clear: the label, the profile, the store.
    const QString password = server->SuperPassword();
    // An empty text is found in any bytes, so without a real password the searches below would say
    // nothing about the files.
    ASSERT_FALSE(password.isEmpty());
    EXPECT_FALSE(wizardtest::Contains(FileBytes(path), password));
    EXPECT_FALSE(wizardtest::Contains(profile.AllFiles(), password));
    const QByteArray store = FileBytes(ConnectionPasswords::FilePath());
    // Without this check a missing store would read as empty and pass the search for the password
    // below.
    EXPECT_FALSE(store.isEmpty());
    EXPECT_FALSE(wizardtest::Contains(store, password));
    // The mask keeps the read bits of group and others, and neither may be set: mode 0600 passes,
    // 0640 does not.
    EXPECT_EQ(QFile(ConnectionPasswords::FilePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // The store is what opens it: without it the reopened connection has no password.
    ASSERT_TRUE(QFile::remove(ConnectionPasswords::FilePath()));
    EXPECT_EQ(OrvaneDatabase::Connect(stored), nullptr);
}

TEST(ConnectionPasswordStore, ADamagedStoreIsSetAsideAndAConnectionWithItsOwnPasswordKeepsIt) {
    wizardtest::PrivateProfile profile;
    const QString connection = QStringLiteral("Driver=PostgreSQL;Host=db.invalid;Database=stock;User=label");
    // The private profile starts as an empty temporary folder, and opening a file for writing does
    // not create the folders above it.
    QDir().mkpath(QFileInfo(ConnectionPasswords::FilePath()).absolutePath());
    {
        // The block closes the file, so its bytes are on disk before the store is read.
        QFile damaged(ConnectionPasswords::FilePath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{ not json");
    }
    // A lookup in an unreadable store does not fail; it hands the connection back unchanged.
    EXPECT_EQ(ConnectionPasswords::Complete(connection), connection);
    // Braces quote the value, so the semicolon inside does not end it, and a doubled closing brace
    // stands for one: {a;b}}c} is read back as a;b}c.
    ASSERT_TRUE(ConnectionPasswords::Remember(connection + QStringLiteral(";Password={a;b}}c}")));
    // Saving must not lose the unreadable file: its old bytes are kept under the added ending, and
    // a new store takes its place.
    EXPECT_EQ(FileBytes(ConnectionPasswords::FilePath() + QStringLiteral(".bad")), "{ not json");
    EXPECT_EQ(TDataSource::GetConnectionValue(ConnectionPasswords::Complete(connection), "Password"), "a;b}c");
    // A password the connection names itself is used as it stands.
    EXPECT_EQ(ConnectionPasswords::Complete(connection + ";PWD=own"), connection + ";PWD=own");
    // The password was saved for the user label. With another user named, the connection does not
    // match it and comes back without a password.
    EXPECT_EQ(ConnectionPasswords::Complete(connection + ";User=other"), connection + ";User=other");
}

} // namespace
