/*
 * Checks how connection strings are parsed and how an open connection lists and reads SQLite data.
 * Connect turns a string into a connection, or returns null and fills in the error text.
 * OpenRecords takes a table, an order column and a page size and returns a pager, or null when a
 * name is not in the database. The pager is then read with NextPage until a page comes back empty.
 */
#include "SqliteFixture.h"

#include "orvanedb/OrvaneDatabase.h"
#include "orvanedb/SqlConnectionSettings.h"

#include <QFile>

namespace {

class SqlConnectionTest : public SqliteFixture {};


TEST(SqlConnectionSettings, ParsesKeysAliasesAndBraces) {
    // Server, UID and PWD are other names for host, user and password. Inside braces a semicolon
    // is plain text and a doubled closing brace means one, so {se;cr}}et} is read as se;cr}et.
    const SqlConnectionSettings pg = SqlConnectionSettings::Parse(
        QStringLiteral("driver=PostgreSQL; Server=db.local;PORT=6543;Database=stock;UID=label;PWD={se;cr}}et}"));
    EXPECT_EQ(pg.driver, SqlConnectionSettings::Driver::PostgreSQL);
    EXPECT_EQ(pg.QtDriver(), QStringLiteral("QPSQL"));
    EXPECT_EQ(pg.host, QStringLiteral("db.local"));
    EXPECT_EQ(pg.port, 6543);
    EXPECT_EQ(pg.database, QStringLiteral("stock"));
    EXPECT_EQ(pg.user, QStringLiteral("label"));
    EXPECT_EQ(pg.password, QStringLiteral("se;cr}et"));
    EXPECT_FALSE(pg.Describe().contains(QStringLiteral("se;cr")));

    const SqlConnectionSettings odbc =
        SqlConnectionSettings::Parse(QStringLiteral("Driver=ODBC;Database={DRIVER={SQL Server};SERVER=x;PWD=hidden}"));
    EXPECT_EQ(odbc.driver, SqlConnectionSettings::Driver::ODBC);
    // This password is written inside the Database text rather than under a key of its own, and
    // the description must still leave it out.
    EXPECT_FALSE(odbc.Describe().contains(QStringLiteral("hidden")));

    const SqlConnectionSettings lite =
        SqlConnectionSettings::Parse(QStringLiteral("Driver=SQLite;Database=/x.db;ReadOnly=0"));
    EXPECT_EQ(lite.QtDriver(), QStringLiteral("QSQLITE"));
    EXPECT_FALSE(lite.readOnly);
    // A driver name that is not known still parses; it is Connect that refuses it, as a later test
    // shows.
    EXPECT_EQ(SqlConnectionSettings::Parse(QStringLiteral("Driver=Oracle")).driver,
              SqlConnectionSettings::Driver::Unknown);
}

TEST_F(SqlConnectionTest, ListsTablesViewsAndColumns) {
    const QString path = MakeParts(3);
    QString error;
    auto db = OrvaneDatabase::Connect(SqliteString(path), &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_TRUE(db->IsOpen());
    // Tables and views are listed apart, so Cheap must not turn up here.
    EXPECT_EQ(db->Tables(), QStringList{QStringLiteral("Parts")});
    EXPECT_EQ(db->Views(), QStringList{QStringLiteral("Cheap")});
    const QStringList columns = {"No", "Name", "Unit Price", "Note"};
    EXPECT_EQ(db->Columns(QStringLiteral("parts")), columns) << "table names match without regard to case";
    EXPECT_EQ(db->Columns(QStringLiteral("Cheap")), (QStringList{"No", "Name"}));
    EXPECT_TRUE(db->Columns(QStringLiteral("Nope")).isEmpty());
}

TEST_F(SqlConnectionTest, PagesThroughRecordsInOrder) {
    const QString path = MakeParts(60);
    auto db = OrvaneDatabase::Connect(SqliteString(path));
    ASSERT_TRUE(db);
    // The order column is given as "no" although the table calls it No, so column names match
    // without regard to case too.
    auto pager = db->OpenRecords(QStringLiteral("Parts"), QStringLiteral("no"), 25);
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->Columns().size(), 4);
    std::vector<size_t> sizes;
    QStringList order;
    // An empty page is the end signal: 60 records come as 25, 25 and 10, and the fourth call ends
    // the loop.
    for (auto page = pager->NextPage(); !page.empty(); page = pager->NextPage()) {
        sizes.push_back(page.size());
        for (const QStringList& row : page)
            order << row[0];
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{25, 25, 10}));
    ASSERT_EQ(order.size(), 60);
    EXPECT_EQ(order.first(), QStringLiteral("1"));
    EXPECT_EQ(order.last(), QStringLiteral("60"));
    EXPECT_TRUE(pager->AtEnd());
}

TEST_F(SqlConnectionTest, RefusesUnknownNamesInsteadOfBuildingSql) {
    const QString path = MakeParts(2);
    auto db = OrvaneDatabase::Connect(SqliteString(path));
    ASSERT_TRUE(db);
    // A name is compared as a whole with the names in the database, so added SQL text makes it an
    // unknown name. A harmless-looking but missing column is refused the same way.
    EXPECT_FALSE(db->OpenRecords(QStringLiteral("Parts; DROP TABLE Parts"), QString(), 25));
    EXPECT_FALSE(db->OpenRecords(QStringLiteral("Parts"), QStringLiteral("No; DROP TABLE Parts"), 25));
    EXPECT_FALSE(db->OpenRecords(QStringLiteral("Parts"), QStringLiteral("Missing"), 25));
    EXPECT_FALSE(db->LastError().isEmpty());
    // Parts is still there, so no part of the refused names was run.
    EXPECT_EQ(db->Tables(), QStringList{QStringLiteral("Parts")});
}

TEST_F(SqlConnectionTest, QuotesIdentifiersWithBlanksAndQuotes) {
    // SQL doubles a quote inside a quoted identifier, so this table is really named Odd "Name" T
    // and its first column Col "A". The calls below pass these plain names and leave the quoting
    // to the connection.
    const QString path =
        MakeDatabase(QStringLiteral("odd.db"),
                     {QStringLiteral("CREATE TABLE \"Odd \"\"Name\"\" T\" (\"Col \"\"A\"\"\" TEXT, b TEXT)"),
                      QStringLiteral("INSERT INTO \"Odd \"\"Name\"\" T\" VALUES ('z', '1'), ('y', '2')")});
    auto db = OrvaneDatabase::Connect(SqliteString(path));
    ASSERT_TRUE(db);
    const QString table = QStringLiteral("Odd \"Name\" T");
    ASSERT_EQ(db->Columns(table), (QStringList{QStringLiteral("Col \"A\""), QStringLiteral("b")}));
    auto pager = db->OpenRecords(table, QStringLiteral("Col \"A\""), 25);
    ASSERT_TRUE(pager) << db->LastError().toStdString();
    const auto rows = pager->NextPage();
    ASSERT_EQ(rows.size(), 2u);
    // The row with z was inserted first, so y in front shows that the quoted column really did the
    // sorting.
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("y"), QStringLiteral("2")}));
}

TEST_F(SqlConnectionTest, NeverCreatesMissingFilesAndOpensReadOnly) {
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    QString error;
    EXPECT_FALSE(OrvaneDatabase::Connect(SqliteString(missing), &error));
    // SQLite by default creates a file that does not exist when it opens it, so a null result
    // alone would not prove that the disk was left untouched.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(OrvaneDatabase::Connect(QStringLiteral("Driver=Nothing;Database=x"), &error));
    // Refused at once (no driver, or nothing listens on port 1); the password never shows.
    EXPECT_FALSE(OrvaneDatabase::Connect(
        QStringLiteral("Driver=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User=u;Password=topsecret"), &error));
    EXPECT_FALSE(error.contains(QStringLiteral("topsecret")));
    EXPECT_TRUE(OrvaneDatabase::AvailableDrivers().contains(QStringLiteral("SQLite")));
}

TEST_F(SqlConnectionTest, PagersEndWhenTheConnectionCloses) {
    const QString path = MakeParts(40);
    auto db = OrvaneDatabase::Connect(SqliteString(path));
    ASSERT_TRUE(db);
    auto pager = db->OpenRecords(QStringLiteral("Parts"), QStringLiteral("No"), 25);
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->NextPage().size(), 25u);
    // The connection is destroyed while the pager still has 15 of the 40 records to read. The
    // pager must then report its end instead of using the closed connection.
    db.reset();
    EXPECT_TRUE(pager->NextPage().empty());
    EXPECT_TRUE(pager->AtEnd());
}

} // namespace
