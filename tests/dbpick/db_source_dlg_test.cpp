// "Database Data Source": the stored connection, table and field come back selected; a change of connection
// or table clears what depends on it; OK stores the choice and makes the field's name the shown text.

#include "ItemsDatabase.h"

#include "datasources/database/CDBSourceDlg.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Runs the dialog that ties a label field to a database column, against real SQLite files and, for
// one test, a PostgreSQL server. The fixture registers two connections with a label. Each test
// fills a CDBSource, queues a ModalScript step that inspects and drives the dialog, then calls
// LoadFrom and DoModal. The step has to be queued first, because DoModal returns only after the
// step has pressed a button. SaveTo follows where the result of OK is checked; the cancelling
// tests look only at what came up selected.
class DbSourceDialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString items = itemsdb::MakeSqlite(dir, 3);
        // A second database with a view, so tables and views share one list.
        const QString second = dir.filePath(QStringLiteral("shop.db"));
        {
            // The inner block ends the life of both the database handle and the query before
            // removeDatabase is called. Qt keeps a connection in use while such an object still
            // refers to it, and warns if it is removed then.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shop-fixture"));
            db.setDatabaseName(second);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Orders (Number INTEGER, Customer TEXT)")));
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE VIEW Big AS SELECT * FROM Orders")));
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Customers (Id INTEGER)")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shop-fixture"));
        // Stock is added before Shop, yet the tests expect Shop first, so the combo's order comes
        // from sorting and not from the order of adding.
        label.GetDataSources()->Add(std::make_unique<TDataSource>(QStringLiteral("Stock"), items));
        label.GetDataSources()->Add(
            std::make_unique<TDataSource>(QStringLiteral("Shop"), QStringLiteral("Driver=SQLite;Database=") + second));
    }
    // Reads the entries in the order shown, so one comparison with a list checks content and
    // sorting together.
    static QStringList Items(DialogDriver& d, int id) {
        const auto* combo = d.Dialog<CDBSourceDlg>().Item<QComboBox>(id);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    fw::test::ModalScript ms;
    // Declared before the label, so it is destroyed after it: the database files exist as long as
    // the label that points at them.
    QTemporaryDir dir;
    CQVDLabel label;
};

TEST_F(DbSourceDialog, TheStoredFieldComesBackAndOkStoresTheNewOne) {
    CDBSource source;
    source.SetDataSourceName(QStringLiteral("stock")); // names match without regard to case
    // Case differs here too: ITEMS has to select the table that the list shows as Items, and code
    // the field shown as Code.
    source.SetTable(QStringLiteral("ITEMS"));
    source.SetDataField(QStringLiteral("code")); // the first column
    ms.On<CDBSourceDlg>([](DialogDriver& d) {
        EXPECT_EQ(Items(d, CDBSourceDlg::IDC_DATA_SOURCE), (QStringList{"Shop", "Stock"}));
        EXPECT_EQ(d.Text(CDBSourceDlg::IDC_DATA_SOURCE), "Stock");
        EXPECT_EQ(d.Text(CDBSourceDlg::IDC_TABLE), "Items");
        EXPECT_EQ(d.Text(CDBSourceDlg::IDC_FIELD), "Code");
        EXPECT_TRUE(d.Enabled(fw::IDOK));

        // Another connection: its tables and views in one sorted list, no field, no OK.
        d.SelectString(CDBSourceDlg::IDC_DATA_SOURCE, "Shop");
        EXPECT_EQ(Items(d, CDBSourceDlg::IDC_TABLE), (QStringList{"Big", "Customers", "Orders"}));
        // With no table selected there is nothing to list fields from, so the old field Code
        // cannot survive the switch to Shop.
        EXPECT_EQ(d.CurSel(CDBSourceDlg::IDC_TABLE), -1);
        EXPECT_FALSE(d.Enabled(CDBSourceDlg::IDC_FIELD));
        EXPECT_FALSE(d.Enabled(fw::IDOK));
        d.SelectString(CDBSourceDlg::IDC_TABLE, "Big");
        // The view takes its columns from Orders, which declares Number first; the expected order
        // is alphabetical.
        EXPECT_EQ(Items(d, CDBSourceDlg::IDC_FIELD), (QStringList{"Customer", "Number"}));
        // A table alone is not enough for OK: the field picked below completes the choice.
        EXPECT_FALSE(d.Enabled(fw::IDOK));
        d.SelectString(CDBSourceDlg::IDC_FIELD, "Customer");
        return d.Press(fw::IDOK);
    });
    CDBSourceDlg dialog;
    dialog.LoadFrom(&source, &label);
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    // The source still holds the old names until this call; the dialog's choice reaches it here.
    dialog.SaveTo(&source);
    EXPECT_EQ(source.GetDataSourceName(), "Shop");
    EXPECT_EQ(source.GetTable(), "Big");
    EXPECT_EQ(source.GetDataField(), "Customer");
    // The field name is also the text the source supplies, so it has to follow the new field and
    // not stay at the old one.
    EXPECT_EQ(source.GetData(), "Customer");
}

TEST_F(DbSourceDialog, WhatNoLongerExistsStaysUnselected) {
    // Indexes count in the sorted lists: Stock is 1 because Shop is 0, and Items is 0 in its own
    // database. A missing name also blocks what lies below it: with connection Gone, the table
    // stays at -1 although Stock does have an Items table.
    const struct {
        const char* connection;
        const char* table;
        const char* field;
        int connectionSel, tableSel;
    } cases[] = {
        {"Gone", "Items", "Name", -1, -1},
        {"Stock", "Gone", "Name", 1, -1},
        {"Stock", "Items", "Gone", 1, 0},
        {"", "", "", -1, -1},
    };
    for (const auto& c : cases) {
        CDBSource source;
        source.SetDataSourceName(QString::fromUtf8(c.connection));
        source.SetTable(QString::fromUtf8(c.table));
        source.SetDataField(QString::fromUtf8(c.field));
        // Capturing the case by reference works because the step runs inside DoModal, within the
        // same pass of the loop.
        ms.On<CDBSourceDlg>([&c](DialogDriver& d) {
            EXPECT_EQ(d.CurSel(CDBSourceDlg::IDC_DATA_SOURCE), c.connectionSel) << c.connection;
            EXPECT_EQ(d.CurSel(CDBSourceDlg::IDC_TABLE), c.tableSel) << c.table;
            // No case reaches a field: either its table is unselected or, in the third case, the
            // table is found and the field is not.
            EXPECT_EQ(d.CurSel(CDBSourceDlg::IDC_FIELD), -1) << c.field;
            EXPECT_FALSE(d.Enabled(fw::IDOK));
            return d.Press(fw::IDCANCEL);
        });
        CDBSourceDlg dialog;
        dialog.LoadFrom(&source, &label);
        EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    }
}

TEST_F(DbSourceDialog, AStoredTableWithoutOwnerFindsTheOwnedOne) {
    const QString connection = itemsdb::MakePostgres(3);
    if (connection.isEmpty()) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
    const PostgresServer* server = PostgresServer::Shared();
    // A static initialiser runs once per process. The shared server would keep the schemas, and a
    // second CREATE SCHEMA for the same name would fail.
    static const bool schemas = [&] {
        QString error;
        const bool ok =
            server->Execute(QStringLiteral("items3"),
                            {QStringLiteral("CREATE SCHEMA sales"), QStringLiteral("CREATE SCHEMA dbo"),
                             QStringLiteral("CREATE TABLE sales.\"Orders\" (\"Total\" integer)"),
                             QStringLiteral("CREATE TABLE dbo.\"Orders\" (\"Number\" integer, \"Customer\" text)")},
                            &error);
        // The lambda returns a value, so an ASSERT macro cannot be used in it; the ASSERT_TRUE
        // after it stops the test instead.
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }();
    ASSERT_TRUE(schemas);
    label.GetDataSources()->Add(std::make_unique<TDataSource>(QStringLiteral("Server"), connection));
    // Two schemas own an Orders table. The bare name has to pick dbo's, a name with an owner has
    // to match that owner exactly, and other.Orders must not fall back to a table of another
    // owner. An empty second value means no selection.
    const struct {
        const char* stored;
        const char* selected;
    } cases[] = {
        {"Orders", "dbo.Orders"}, {"dbo.Orders", "dbo.Orders"}, {"sales.Orders", "sales.Orders"}, {"other.Orders", ""}};
    for (const auto& c : cases) {
        CDBSource source;
        source.SetDataSourceName(QStringLiteral("Server"));
        source.SetTable(QString::fromUtf8(c.stored));
        source.SetDataField(QStringLiteral("Number"));
        ms.On<CDBSourceDlg>([&c](DialogDriver& d) {
            const bool found = *c.selected != 0;
            EXPECT_EQ(d.CurSel(CDBSourceDlg::IDC_TABLE) >= 0, found) << c.stored;
            if (found) EXPECT_EQ(d.Text(CDBSourceDlg::IDC_TABLE), QString::fromUtf8(c.selected)) << c.stored;
            return d.Press(fw::IDCANCEL);
        });
        CDBSourceDlg dialog;
        dialog.LoadFrom(&source, &label);
        dialog.DoModal();
    }
}

TEST_F(DbSourceDialog, ALabelWithoutConnectionsOffersNothing) {
    CQVDLabel empty;
    ms.On<CDBSourceDlg>([](DialogDriver& d) {
        EXPECT_EQ(Items(d, CDBSourceDlg::IDC_DATA_SOURCE), QStringList{});
        EXPECT_FALSE(d.Enabled(fw::IDOK));
        return d.Press(fw::IDCANCEL);
    });
    CDBSourceDlg dialog;
    // The dialog has to open without a source as well as without connections.
    dialog.LoadFrom(nullptr, &empty);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
}

} // namespace
