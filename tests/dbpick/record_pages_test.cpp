// Pages of a table and of a search, over SQLite and the PostgreSQL test server: both directions, the ends,
// and search texts whose quotes, wildcards and semicolons find exactly the rows that hold them.

#include "ItemsDatabase.h"

#include "orvanedb/ITRecordPager.h"
#include "orvanedb/SqlConnection.h"

#include <gtest/gtest.h>

namespace {

// Exercises paging and searching at the level of SqlConnection and ITRecordPager, without a
// dialog. The fixture fills an Items table on the backend named by the test parameter and opens a
// connection to it. OpenRecordPages and SearchRecords hand out a pager that stands on its first
// page; Names fetches the current page, while NextPage and PreviousPage move and report whether
// they could. The data is this many plain names followed by 8 special ones, 68 rows in all, and
// the expected page sizes build on that.
constexpr int kPlainItems = 60;

class RecordPages : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const QString backend = QString::fromLatin1(GetParam());
        if (backend == QLatin1String("PostgreSQL")) {
            connectionString = itemsdb::MakePostgres(kPlainItems);
            // Skipping returns from SetUp with the connection unopened, and the test body does not
            // run.
            if (connectionString.isEmpty()) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
        } else {
            ASSERT_TRUE(dir.isValid());
            connectionString = itemsdb::MakeSqlite(dir, kPlainItems);
        }
        ASSERT_TRUE(db.Open(connectionString)) << db.LastError().toStdString();
    }

    // Reduces the current page to its second column, Name. Fetching does not turn the page, so
    // calling this twice gives the same rows. A failed fetch is recorded as a test failure and
    // yields an empty list.
    static QStringList Names(ITRecordPager& pager) {
        std::vector<QStringList> rows;
        EXPECT_TRUE(pager.Fetch(rows)) << pager.LastError().toStdString();
        QStringList names;
        for (const QStringList& row : rows)
            names << row.value(1);
        return names;
    }

    // Members are destroyed in reverse order, so the connection is gone before the folder that
    // holds its file is removed.
    QTemporaryDir dir;
    QString connectionString;
    SqlConnection db;
};

TEST_P(RecordPages, TurnBothWaysAndStopAtTheEnds) {
    // Table and column are given in lower case and have to be found; the headings come back in the
    // table's own spelling.
    std::unique_ptr<ITRecordPager> pager = db.OpenRecordPages(QStringLiteral("items"), QStringLiteral("code"), 25);
    ASSERT_NE(pager, nullptr) << db.LastError().toStdString();
    EXPECT_EQ(pager->Columns(), (QStringList{"Code", "Name"}));
    EXPECT_FALSE(pager->PreviousPage());
    QStringList first = Names(*pager);
    ASSERT_EQ(first.size(), 25);
    EXPECT_EQ(first.front(), itemsdb::PlainName(1));
    ASSERT_TRUE(pager->NextPage());
    EXPECT_EQ(Names(*pager).front(), itemsdb::PlainName(26));
    ASSERT_TRUE(pager->NextPage());
    const QStringList last = Names(*pager); // 10 plain rows and the 8 special ones
    // Two full pages hold 50 of the 68 rows, which leaves 18.
    EXPECT_EQ(last.size(), kPlainItems + itemsdb::SpecialNames().size() - 50);
    EXPECT_EQ(last.back(), itemsdb::SpecialNames().back());
    EXPECT_FALSE(pager->NextPage());
    // A refused turn leaves the pager where it was, still able to deliver the last page.
    EXPECT_EQ(Names(*pager), last);
    ASSERT_TRUE(pager->PreviousPage());
    ASSERT_TRUE(pager->PreviousPage());
    EXPECT_EQ(Names(*pager), first);
}

TEST_P(RecordPages, SearchTextsAreTakenLiterally) {
    // As wildcards, % and _ would match every row here, so finding a single one shows they were
    // escaped. Item 0007 is found twice because a special row repeats the seventh plain name; item
    // 0007 finds nothing, so an exact search respects case.
    const struct {
        const char* text;
        SqlConnection::SearchMode mode;
        QStringList found;
    } cases[] = {
        {"'", SqlConnection::SearchMode::Contains, {"O'Brien \"Q\""}},
        {"\"Q\"", SqlConnection::SearchMode::Contains, {"O'Brien \"Q\""}},
        {"%", SqlConnection::SearchMode::Contains, {"50% off"}},
        {"50%", SqlConnection::SearchMode::Contains, {"50% off"}},
        {"_", SqlConnection::SearchMode::Contains, {"a_b"}},
        {";", SqlConnection::SearchMode::Contains, {"x; DELETE FROM Items; --"}},
        {"x; DELETE FROM Items; --", SqlConnection::SearchMode::ExactMatch, {"x; DELETE FROM Items; --"}},
        {"\\", SqlConnection::SearchMode::Contains, {"back\\slash"}},
        {"' OR '1'='1", SqlConnection::SearchMode::Contains, {}},
        {"Item 0007", SqlConnection::SearchMode::ExactMatch, {"Item 0007", "Item 0007"}},
        {"item 0007", SqlConnection::SearchMode::ExactMatch, {}},
        {"50 off", SqlConnection::SearchMode::ExactMatch, {"50 off"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        std::unique_ptr<ITRecordPager> found =
            db.SearchRecords(QStringLiteral("Items"), QStringLiteral("Name"), text, c.mode, 25);
        ASSERT_NE(found, nullptr) << db.LastError().toStdString();
        EXPECT_EQ(Names(*found), c.found) << c.text;
    }
    // Every row is still there.
    std::unique_ptr<ITRecordPager> all = db.SearchRecords(QStringLiteral("Items"), QStringLiteral("Name"), QString(),
                                                          SqlConnection::SearchMode::Contains, 1000);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Names(*all).size(), kPlainItems + itemsdb::SpecialNames().size());
}

TEST_P(RecordPages, SearchesPageLikeTablesAndRefuseUnknownNames) {
    // 61 names contain this text: the 60 plain ones and the repeated Item 0007. That makes pages
    // of 25, 25 and 11, and the repeated name comes last, after the plain rows, so the order is
    // not by name.
    std::unique_ptr<ITRecordPager> found =
        db.SearchRecords(QStringLiteral("Items"), QStringLiteral("Name"), QStringLiteral("Item 00"),
                         SqlConnection::SearchMode::Contains, 25);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Names(*found).size(), 25);
    ASSERT_TRUE(found->NextPage());
    ASSERT_TRUE(found->NextPage());
    EXPECT_EQ(Names(*found), (QStringList{itemsdb::PlainName(51), itemsdb::PlainName(52), itemsdb::PlainName(53),
                                          itemsdb::PlainName(54), itemsdb::PlainName(55), itemsdb::PlainName(56),
                                          itemsdb::PlainName(57), itemsdb::PlainName(58), itemsdb::PlainName(59),
                                          itemsdb::PlainName(60), QStringLiteral("Item 0007")}));
    EXPECT_FALSE(found->NextPage());

    // Names cannot be passed as bound values, so they have to match an existing table and column.
    // One with a quote or a comment in it is simply unknown and gives no pager.
    EXPECT_EQ(db.SearchRecords(QStringLiteral("Items\"; --"), QStringLiteral("Name"), QString(),
                               SqlConnection::SearchMode::Contains, 25),
              nullptr);
    EXPECT_EQ(db.SearchRecords(QStringLiteral("Items"), QStringLiteral("Name\" IS NOT NULL --"), QString(),
                               SqlConnection::SearchMode::Contains, 25),
              nullptr);
    EXPECT_EQ(db.OpenRecordPages(QStringLiteral("Items"), QStringLiteral("Nope"), 25), nullptr);
}

TEST_P(RecordPages, AClosedConnectionGivesAnErrorNotACrash) {
    // An empty order column is accepted, unlike the unknown one refused in the test before.
    std::unique_ptr<ITRecordPager> pager = db.OpenRecordPages(QStringLiteral("Items"), QString(), 25);
    ASSERT_NE(pager, nullptr);
    // The pager outlives the open connection. Fetch has to fail with a text and NextPage has to
    // answer false, without touching a closed database.
    db.Close();
    std::vector<QStringList> rows;
    EXPECT_FALSE(pager->Fetch(rows));
    EXPECT_FALSE(pager->LastError().isEmpty());
    EXPECT_FALSE(pager->NextPage());
}

// The parameter becomes part of the test name, for which googletest allows only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, RecordPages, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
