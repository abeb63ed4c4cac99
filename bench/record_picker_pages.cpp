// Memory and time of browsing a 100,000-row table as the record picker does: the first page, 200 pages
// forward, 200 back, and searches that find the last row, over a SQLite file and a PostgreSQL database: the
// tests' throw-away server (started here, filled with the same table), or the database of a connection string
// given, which must hold the table "Items". The resident memory after browsing must stay within a small
// allowance of the memory before it: only the page shown is ever held, never the table.
//
//   bench_record_picker_pages [postgres connection string]

#include "orvanedb/ITRecordPager.h"
#include "orvanedb/SqlConnection.h"
#include "tests/support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
constexpr long kAllowanceKb = 8 * 1024;

long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

bool MakeTable(const QString& path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
    db.setDatabaseName(path);
    if (!db.open()) return false;
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE Items (Code INTEGER PRIMARY KEY, Name TEXT, Note TEXT)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO Items VALUES (?, ?, ?)"));
    for (int i = 1; i <= kRows; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Item %1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QString(200, QLatin1Char('n'))); // about 20 MB of notes in all
        q.exec();
    }
    return db.commit();
}

// The same table in the test server's database "bench"; the connection string, or empty when it failed.
QString FillPostgresTable(const PostgresServer& server) {
    const QString database = QStringLiteral("bench");
    QString error;
    const bool filled = server.Execute(
        database,
        {QStringLiteral("DROP TABLE IF EXISTS \"Items\""),
         QStringLiteral("CREATE TABLE \"Items\" (\"Code\" INTEGER PRIMARY KEY, \"Name\" TEXT, \"Note\" TEXT)"),
         QStringLiteral("INSERT INTO \"Items\" SELECT g, 'Item ' || lpad(g::text, 6, '0'), repeat('n', 200) "
                        "FROM generate_series(1, %1) AS g")
             .arg(kRows),
         QStringLiteral("ANALYZE \"Items\"")},
        &error);
    if (!filled) {
        std::fprintf(stderr, "PostgreSQL: %s\n", qPrintable(error));
        return {};
    }
    return server.ConnectionString(database, server.SuperUser(), server.SuperPassword());
}

// Returns false when the memory grew beyond the allowance.
bool Browse(const char* backend, const QString& connectionString) {
    SqlConnection db;
    if (!db.Open(connectionString)) {
        std::fprintf(stderr, "%s: %s\n", backend, qPrintable(db.LastError()));
        return false;
    }
    std::vector<QStringList> rows;
    const long before = ResidentKb();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<ITRecordPager> pager = db.OpenRecordPages(QStringLiteral("Items"), QStringLiteral("Code"), 25);
    if (!pager || !pager->Fetch(rows)) return false;
    const qint64 firstMs = timer.elapsed();
    timer.restart();
    for (int i = 0; i < 200; ++i)
        if (!pager->NextPage() || !pager->Fetch(rows)) return false;
    for (int i = 0; i < 200; ++i)
        if (!pager->PreviousPage() || !pager->Fetch(rows)) return false;
    const qint64 pagesMs = timer.elapsed();
    timer.restart();
    const QString last = QStringLiteral("Item %1").arg(kRows, 6, 10, QLatin1Char('0'));
    std::unique_ptr<ITRecordPager> found = db.SearchRecords(QStringLiteral("Items"), QStringLiteral("Name"), last,
                                                            SqlConnection::SearchMode::Contains, 25);
    if (!found || !found->Fetch(rows) || rows.size() != 1) return false;
    const qint64 searchMs = timer.elapsed();
    const long after = ResidentKb();
    std::printf("%-10s first page %lld ms, 400 pages %lld ms (%.1f ms each), search %lld ms, memory %+ld kB\n", backend,
                firstMs, pagesMs, pagesMs / 400.0, searchMs, after - before);
    return after - before <= kAllowanceKb;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.db"));
    if (!MakeTable(path)) return 2;
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    bool ok = Browse("SQLite", QStringLiteral("Driver=SQLite;Database=") + path);
    if (argc > 1) {
        ok = Browse("PostgreSQL", QString::fromLocal8Bit(argv[1])) && ok;
    } else if (const PostgresServer* server = PostgresServer::Shared()) {
        const QString connection = FillPostgresTable(*server);
        ok = !connection.isEmpty() && Browse("PostgreSQL", connection) && ok;
    } else {
        std::fprintf(stderr, "PostgreSQL: no test server: %s\n", qPrintable(PostgresServer::WhyUnavailable()));
    }
    return ok ? 0 : 1;
}
