/*
 * Runs label fields against real SQLite tables and checks the text each printed instance gets and
 * when the data ends. A run is given the ids of its sources and finds them, and their connections,
 * through the lookup class below. Instances drives a run in the order Begin, Value for each id,
 * Advance, and stops once the run is exhausted. The records come from the Parts table and Cheap
 * view that the fixture builds.
 */
#include "SqliteFixture.h"

#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/LabelDataRun.h"

#include <map>

namespace {

// Owns the sources and connections and lends out plain pointers to them. Each test declares its
// Label before the runs that use it, so the runs are destroyed first.
class Label : public IRunSourceLookup {
public:
    // The returned reference stays good while other fields are added, because the map holds
    // pointers and the source itself does not move. Adding a second field under the same id
    // destroys the first.
    CDBSource& Field(int id, const char* connection, const char* table, const char* column) {
        auto ds = std::make_unique<CDBSource>();
        ds->SetID(id);
        ds->SetDataSourceName(QString::fromUtf8(connection));
        ds->SetTable(QString::fromUtf8(table));
        ds->SetDataField(QString::fromUtf8(column));
        ds->SetData(QString::fromUtf8(column)); // what the screen shows
        CDBSource& ref = *ds;
        sources[id] = std::move(ds);
        return ref;
    }
    CDataSource* FindDataSource(int id) const override {
        const auto it = sources.find(id);
        return it == sources.end() ? nullptr : it->second.get();
    }
    // Only the name asked for is lowered, so entries must be stored under lower-case keys: "Stock"
    // and "STOCK" both find "stock", but an entry stored as "Stock" would never be found.
    IDatabaseConnection* FindDatabaseConnection(const QString& name) override {
        const auto it = connections.find(name.toLower());
        return it == connections.end() ? nullptr : it->second.get();
    }
    std::map<int, std::unique_ptr<CDataSource>> sources;
    std::map<QString, std::unique_ptr<IDatabaseConnection>> connections;
};

class DatabaseRun : public SqliteFixture {};

std::vector<QString> Instances(LabelDataRun& run, const std::vector<int>& ids, int limit) {
    std::vector<QString> lines;
    run.Begin();
    // Exhaustion is tested before the values are read, so the step past the last record adds no
    // empty line. The limit stops a run that does not end by itself.
    while (!run.IsExhausted() && int(lines.size()) < limit) {
        QStringList values;
        for (int id : ids)
            values << run.Value(id);
        lines.push_back(values.join(u'|'));
        run.Advance();
    }
    return lines;
}


TEST_F(DatabaseRun, FieldsReadTheCurrentRecordInFirstColumnOrder) {
    Label label;
    label.connections["stock"] = OrvaneDatabase::Connect(SqliteString(MakeParts(60)));
    ASSERT_TRUE(label.connections["stock"]);
    label.Field(1, "Stock", "Parts", "Name");
    label.Field(2, "STOCK", "parts", "unit price"); // names match without regard to case
    label.Field(3, "Stock", "Parts", "Note");       // NULL reads as empty
    label.Field(4, "Stock", "Parts", "Missing");    // a missing column reads as empty
    auto formula = std::make_unique<CFormulaDS>();
    formula->SetID(5);
    formula->SetExpression(QStringLiteral("{1} + \" @ \" + {2}"));
    label.sources[5] = std::move(formula);

    LabelDataRun run(label, {1, 2, 3, 4, 5}, nullptr);
    const std::vector<QString> lines = Instances(run, {1, 2, 3, 4, 5}, 100);
    ASSERT_EQ(lines.size(), 60u) << "pages of 25 are read until the table ends";
    // Records are inserted from 60 down to 1, so "part 1" coming first shows the order of column
    // No, not of insertion. The three bars in a row are the empty Note and the empty missing
    // column.
    EXPECT_EQ(lines[0], QStringLiteral("part 1|1.5|||part 1 @ 1.5"));
    EXPECT_EQ(lines[1], QStringLiteral("part 2|3|even||part 2 @ 3"));
    // Entries 24 and 25 lie on either side of the first page change, where a record lost or read
    // twice would show.
    EXPECT_EQ(lines[24], QStringLiteral("part 25|37.5|||part 25 @ 37.5"));
    EXPECT_EQ(lines[25], QStringLiteral("part 26|39|even||part 26 @ 39"));
    EXPECT_EQ(lines[59], QStringLiteral("part 60|90|even||part 60 @ 90"));
    EXPECT_TRUE(run.IsExhausted());
    EXPECT_EQ(run.Value(1), QString()) << "an exhausted cursor reads as empty";
}

TEST_F(DatabaseRun, EachConnectionAndTableHasItsOwnCursor) {
    Label label;
    const QString path = MakeParts(5);
    label.connections["a"] = OrvaneDatabase::Connect(SqliteString(path));
    label.connections["b"] = OrvaneDatabase::Connect(SqliteString(path));
    label.Field(1, "a", "Parts", "No");
    label.Field(2, "a", "Cheap", "No"); // a view: 2 records
    label.Field(3, "b", "Parts", "No");
    LabelDataRun run(label, {1, 2, 3}, nullptr);
    // Cheap keeps only No below 3, so its cursor runs out after two records and ends the run,
    // though Parts still has three left.
    EXPECT_EQ(Instances(run, {1, 2, 3}, 10), (std::vector<QString>{QStringLiteral("1|1|1"), QStringLiteral("2|2|2")}))
        << "a data-driven run ends when any cursor runs out";

    LabelDataRun fixedQuantity(label, {1, 2}, nullptr);
    fixedQuantity.Begin();
    QStringList third;
    // This loop does not ask IsExhausted, as a fixed quantity goes on regardless. On the third
    // pass Parts stands at record 3 while Cheap is already past its end.
    for (int i = 0; i < 3; ++i) {
        third = {fixedQuantity.Value(1), fixedQuantity.Value(2)};
        fixedQuantity.Advance();
    }
    EXPECT_EQ(third, (QStringList{QStringLiteral("3"), QString()})) << "without data-driving, exhausted reads empty";
}

TEST_F(DatabaseRun, MissingConnectionsAndTablesEndTheData) {
    const QString path = MakeParts(3);
    Label label;
    label.connections["stock"] = OrvaneDatabase::Connect(SqliteString(path));
    label.Field(1, "Nowhere", "Parts", "Name");
    LabelDataRun noConnection(label, {1}, nullptr);
    EXPECT_TRUE(Instances(noConnection, {1}, 5).empty());
    EXPECT_FALSE(noConnection.Errors().isEmpty());

    Label other;
    other.connections["stock"] = OrvaneDatabase::Connect(SqliteString(path));
    other.Field(1, "stock", "Nope", "Name");
    LabelDataRun noTable(other, {1}, nullptr);
    EXPECT_TRUE(Instances(noTable, {1}, 5).empty());
}

TEST_F(DatabaseRun, ConnectionFactoryServesTheEngine) {
    const DatabaseConnectionFactory factory = OrvaneDatabase::ConnectionFactory();
    EXPECT_TRUE(factory(SqliteString(MakeParts(1))));
    // No file none.db was made, so the factory gives back an empty result.
    EXPECT_FALSE(factory(SqliteString(dir.filePath(QStringLiteral("none.db")))));
}

} // namespace
