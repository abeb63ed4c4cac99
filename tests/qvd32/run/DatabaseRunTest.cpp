// Database fields in a print run: the connection opens through the run's database factory with the
// label's connection string, records come in the order of the table's first column, and the run ends
// with the records.

#include "RunTestSupport.h"

#include "qvd32/data/CDBSource.h"

#include <gtest/gtest.h>

using namespace runtest;

namespace {

// The field names its connection instead of holding a connection string; the string is looked up
// on the label when the run opens the data.
std::unique_ptr<CDBSource> Field(const QString& connection, const QString& table, const QString& column) {
    auto ds = std::make_unique<CDBSource>();
    ds->SetDataSourceName(connection);
    ds->SetTable(table);
    ds->SetDataField(column);
    return ds;
}

// The rows are stored out of order (C3, A1, B2), so a run that gives A1, B2, C3 must have sorted
// by the first column, Code, and not kept the stored order.
std::unique_ptr<FakeConnection> Stock() {
    auto db = std::make_unique<FakeConnection>();
    db->tables[QStringLiteral("Parts")] = {{"Code", "Name"}, {{"C3", "Clamp"}, {"A1", "Anchor"}, {"B2", "Bolt"}}};
    return db;
}

} // namespace

TEST(DatabaseRun, RecordsComeThroughTheRunsFactory) {
    CQVDLabel label;
    SetGrid(label, 2, 1);
    label.GetDataSources()->Add(
        std::make_unique<TDataSource>(QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=/tmp/stock.db")));
    // This field spells connection, table and column in another case than the label and the table
    // do. It must still find them and share the other field's connection.
    const int name = label.AddObject(SmallText({0, 0}, 1), Field(QStringLiteral("stock"), "parts", "NAME"));
    const int code = label.AddObject(SmallText({0, 0}, 1), Field(QStringLiteral("Stock"), "Parts", "Code"));
    FakeFactory factory;
    factory.next = Stock();
    TestHost host;
    host.factory = &factory;
    // With a quantity of -1 the records alone decide when the run ends.
    auto run = label.BeginRun(Options(-1), &host, Printer());
    std::vector<QString> seen;
    while (run->NextPage())
        seen.push_back(PageSummary(*run, name).join(u' ') + u'|' + PageSummary(*run, code).join(u' '));
    // Three records on pages of two cells give one full page and one with a single label. The
    // names follow the order of Code: Anchor belongs to A1, Bolt to B2, Clamp to C3.
    EXPECT_EQ(seen, (std::vector<QString>{"0,0=Anchor 1,0=Bolt|0,0=A1 1,0=B2", "0,0=Clamp|0,0=C3"}));
    // Both fields share one connection, opened once with the label's connection string.
    EXPECT_EQ(factory.requests, QStringList{"Driver=SQLite;Database=/tmp/stock.db"});
    EXPECT_TRUE(run->DataErrors().isEmpty());
}

// Failing to reach the data does not stop the print: the page still comes out with an empty value,
// and the failure shows up in DataErrors().
TEST(DatabaseRun, MissingConnectionGivesEmptyFieldsAndAnError) {
    struct Case {
        const char* what;
        bool record; // the label has a connection of that name
        bool opens;  // the factory can open it
    };
    for (const Case& c : {Case{"no such connection", false, true}, Case{"the factory cannot open it", true, false}}) {
        SCOPED_TRACE(c.what);
        CQVDLabel label;
        SetGrid(label, 1, 1);
        if (c.record)
            label.GetDataSources()->Add(
                std::make_unique<TDataSource>(QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=x")));
        const int id = label.AddObject(SmallText(), Field(QStringLiteral("Stock"), "Parts", "Name"));
        FakeFactory factory;
        if (c.opens) factory.next = Stock();
        TestHost host;
        host.factory = &factory;
        PrintOptions o = Options(1);
        auto run = label.BeginRun(o, &host, Printer());
        ASSERT_TRUE(run->NextPage());
        EXPECT_EQ(PageSummary(*run, id), QStringList{"0,0="});
        EXPECT_FALSE(run->DataErrors().isEmpty());
        // The message must not repeat the connection string, which in the second case is known to
        // the label.
        EXPECT_EQ(run->DataErrors().join(u' ').contains(QStringLiteral("Database=")), false);
    }
}

TEST(DatabaseRun, FactoryOverAFunction) {
    QString asked;
    // The lambda writes to a local by reference, so asked has to outlive the factory.
    auto factory = IDatabaseFactory::FromFunction([&asked](const QString& s) -> std::unique_ptr<IDatabaseConnection> {
        asked = s;
        return Stock();
    });
    auto connection = factory->Open(QStringLiteral("Driver=SQLite;Database=a.db"));
    ASSERT_TRUE(connection);
    EXPECT_EQ(asked, QStringLiteral("Driver=SQLite;Database=a.db"));
    EXPECT_EQ(connection->Columns(QStringLiteral("parts")), (QStringList{"Code", "Name"}));
    // A factory made from an empty function opens nothing and returns null instead of calling it.
    EXPECT_EQ(IDatabaseFactory::FromFunction(nullptr)->Open(QStringLiteral("x")), nullptr);
}
