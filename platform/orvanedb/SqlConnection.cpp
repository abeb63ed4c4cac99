/*
 * Runs one named Qt SQL connection and builds the queries that read tables through it. Open parses
 * the connection string, checks driver and file, then registers the connection under m_name; later
 * calls fetch it again by that name. Table and column names are first resolved against the
 * database, then quoted into the SQL, while search text is bound as a value. OpenRecords gives a
 * forward pager over one running query, OpenRecordPages and SearchRecords give pages that turn
 * both ways. Failures leave their reason in m_error.
 */
#include "orvanedb/SqlConnection.h"

#include "orvanedb/SqlConnectionSettings.h"
#include "orvanedb/SqlRecordPager.h"
#include "orvanedb/SqlRecordPages.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace {

// Qt keeps connections in a global registry where adding a name again replaces the earlier one, so
// each object needs its own. The atomic counter keeps names distinct across threads.
QString NewConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("orvanedb-%1").arg(++counter);
}

} // namespace

SqlConnection::SqlConnection() : m_name(NewConnectionName()) {}

SqlConnection::~SqlConnection() {
    Close();
}

bool SqlConnection::Open(const QString& connectionString) {
    // An earlier connection is given up first, so after any failure below the object is closed.
    Close();
    const SqlConnectionSettings s = SqlConnectionSettings::Parse(connectionString);
    const QString qtDriver = s.QtDriver();
    if (qtDriver.isEmpty()) {
        m_error = QStringLiteral("The connection names no known database driver (%1).").arg(s.driverName);
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(qtDriver)) {
        m_error = QStringLiteral("The %1 database driver is not installed.").arg(s.driverName);
        return false;
    }
    if (s.driver == SqlConnectionSettings::Driver::SQLite) {
        // Qt's SQLite driver would create a missing file; a data source only reads existing ones.
        const QFileInfo file(s.database);
        if (s.database.isEmpty() || !file.isFile()) {
            m_error = QStringLiteral("The database file %1 does not exist.").arg(s.database);
            return false;
        }
    }
    m_driver = int(s.driver);
    {
        // The inner block ends the life of this handle before removeDatabase is called; Qt warns
        // that a connection is still in use while a handle to it exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(qtDriver, m_name);
        switch (s.driver) {
        case SqlConnectionSettings::Driver::SQLite:
            db.setDatabaseName(s.database);
            if (s.readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            break;
        case SqlConnectionSettings::Driver::PostgreSQL:
            db.setDatabaseName(s.database);
            db.setHostName(s.host);
            // Without a port in the settings, the driver's default applies.
            if (s.port > 0) db.setPort(s.port);
            db.setUserName(s.user);
            db.setPassword(s.password);
            break;
        case SqlConnectionSettings::Driver::ODBC:
            // A DSN wins; otherwise the database value is handed over, which may be a full ODBC
            // connection string.
            db.setDatabaseName(s.dsn.isEmpty() ? s.database : s.dsn);
            db.setUserName(s.user);
            db.setPassword(s.password);
            break;
        case SqlConnectionSettings::Driver::Unknown:
            break;
        }
        m_open = db.open();
        if (!m_open) m_error = QStringLiteral("%1: %2").arg(s.Describe(), db.lastError().text());
    }
    // A failed open must also leave the registry, since Close returns early when m_open is false.
    if (!m_open) QSqlDatabase::removeDatabase(m_name);
    return m_open;
}

bool SqlConnection::IsOpen() const {
    return m_open;
}

void SqlConnection::Close() {
    if (!m_open) return;
    // The pagers own their queries and m_queries only watches them. A query still alive is
    // replaced by an empty one, because a result left open would keep the connection in use while
    // it is removed.
    for (auto& weak : m_queries)
        if (auto q = weak.lock()) *q = QSqlQuery(); // releases the driver's result
    m_queries.clear();
    {
        // The false argument fetches the connection without opening it if it is closed.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_open = false;
}

QStringList SqlConnection::Tables() const {
    if (!m_open) return {};
    return QSqlDatabase::database(m_name, false).tables(QSql::Tables);
}

QStringList SqlConnection::Views() const {
    if (!m_open) return {};
    return QSqlDatabase::database(m_name, false).tables(QSql::Views);
}

// An exact match wins over one that differs in case. With both "Stock" and "stock" present,
// "stock" finds the second, while "STOCK" gets whichever is listed first, tables before views.
// Empty means not found or not open.
QString SqlConnection::ResolveTable(const QString& table) const {
    if (!m_open || table.isEmpty()) return QString();
    const QStringList all = Tables() + Views();
    for (const QString& name : all)
        if (name == table) return name;
    for (const QString& name : all)
        if (name.compare(table, Qt::CaseInsensitive) == 0) return name;
    return QString();
}

// An unknown table gives an empty list and sets no error; callers that need a message resolve the
// table themselves.
QStringList SqlConnection::Columns(const QString& table) const {
    const QString actual = ResolveTable(table);
    if (actual.isEmpty()) return {};
    const QSqlRecord record = QSqlDatabase::database(m_name, false).record(actual);
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    return columns;
}

QString SqlConnection::QuoteIdentifier(const QString& name, bool isTable) const {
    // A quote inside the name is doubled: my"t becomes "my""t".
    auto quote = [](QString part) {
        return QLatin1Char('"') + part.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    switch (SqlConnectionSettings::Driver(m_driver)) {
    case SqlConnectionSettings::Driver::SQLite:
        // A dot belongs to the name here, so a.b stays one identifier, "a.b".
        return quote(name);
    case SqlConnectionSettings::Driver::PostgreSQL: {
        if (!isTable) return quote(name);
        // Qt lists PostgreSQL tables outside the public schema as schema.table, so each part is
        // quoted by itself: sales.items becomes "sales"."items". Quoted as a whole it would name a
        // single table with a dot in it.
        QStringList parts = name.split(QLatin1Char('.'));
        for (QString& p : parts)
            p = quote(p);
        return parts.join(QLatin1Char('.'));
    }
    default:
        break;
    }
    // Quoting differs among the databases behind ODBC, so the driver is asked for its own.
    const QSqlDriver* driver = QSqlDatabase::database(m_name, false).driver();
    return driver->escapeIdentifier(name, isTable ? QSqlDriver::TableName : QSqlDriver::FieldName);
}

std::unique_ptr<IRecordPager> SqlConnection::OpenRecords(const QString& table, const QString& orderColumn,
                                                         int pageSize) {
    const QString actual = ResolveTable(table);
    if (actual.isEmpty()) {
        m_error = QStringLiteral("There is no table or view %1.").arg(table);
        return nullptr;
    }
    QString order;
    if (!orderColumn.isEmpty()) {
        for (const QString& c : Columns(actual))
            if (c.compare(orderColumn, Qt::CaseInsensitive) == 0) order = c;
        if (order.isEmpty()) {
            m_error = QStringLiteral("The table %1 has no column %2.").arg(actual, orderColumn);
            return nullptr;
        }
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    QString sql = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(actual, true);
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + QuoteIdentifier(order, false);
    auto query = std::make_shared<QSqlQuery>(db);
    // Must be set before exec. The driver then need not cache rows already passed, which matters
    // as the SELECT has no limit.
    query->setForwardOnly(true);
    if (!query->exec(sql)) {
        m_error = query->lastError().text();
        return nullptr;
    }
    // Entries of pagers already destroyed are dropped here, so the list does not grow with every
    // table opened.
    m_queries.erase(std::remove_if(m_queries.begin(), m_queries.end(), [](const auto& w) { return w.expired(); }),
                    m_queries.end());
    m_queries.push_back(query);
    return std::make_unique<SqlRecordPager>(std::move(query), pageSize);
}

QString SqlConnection::ResolveColumn(const QString& table, const QString& column) const {
    const QStringList columns = Columns(table);
    for (const QString& c : columns)
        if (c == column) return c;
    for (const QString& c : columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0) return c;
    return QString();
}

// Expects names already resolved by the caller. The where text holds a "?" for each entry of
// values, in the same order.
std::unique_ptr<ITRecordPager> SqlConnection::MakePages(const QString& table, const QString& where, QVariantList values,
                                                        const QString& orderColumn, int pageSize) {
    const QStringList columns = Columns(table);
    QString sql = QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table, true);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    // SQL promises no row order without ORDER BY, and separate page queries could then repeat or
    // skip rows. The first column serves when the caller names none.
    const QString order = orderColumn.isEmpty() && !columns.isEmpty() ? columns.front() : orderColumn;
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + QuoteIdentifier(order, false);
    // SQLite and PostgreSQL both know LIMIT; a database reached through ODBC may not.
    const bool limitClause = SqlConnectionSettings::Driver(m_driver) != SqlConnectionSettings::Driver::ODBC;
    return std::make_unique<SqlRecordPages>(m_name, limitClause, sql, std::move(values), columns, pageSize);
}

std::unique_ptr<ITRecordPager> SqlConnection::OpenRecordPages(const QString& table, const QString& orderColumn,
                                                              int pageSize) {
    const QString actual = ResolveTable(table);
    if (actual.isEmpty()) {
        m_error = QStringLiteral("There is no table or view %1.").arg(table);
        return nullptr;
    }
    QString order;
    // The assignment inside the condition keeps the resolved name for MakePages. An empty
    // orderColumn skips the lookup and leaves the order to MakePages.
    if (!orderColumn.isEmpty() && (order = ResolveColumn(actual, orderColumn)).isEmpty()) {
        m_error = QStringLiteral("The table %1 has no column %2.").arg(actual, orderColumn);
        return nullptr;
    }
    return MakePages(actual, QString(), {}, order, pageSize);
}

std::unique_ptr<ITRecordPager> SqlConnection::SearchRecords(const QString& table, const QString& column,
                                                            const QString& text, SearchMode mode, int pageSize) {
    const QString actual = ResolveTable(table);
    if (actual.isEmpty()) {
        m_error = QStringLiteral("There is no table or view %1.").arg(table);
        return nullptr;
    }
    const QString field = ResolveColumn(actual, column);
    if (field.isEmpty()) {
        m_error = QStringLiteral("The table %1 has no column %2.").arg(actual, column);
        return nullptr;
    }
    const auto driver = SqlConnectionSettings::Driver(m_driver);
    // The column is compared as text, so numbers can be searched too: "42" equals a stored 42, and
    // a substring search for "4" finds it as well.
    const QString asText = driver == SqlConnectionSettings::Driver::ODBC
                               ? QStringLiteral("CAST(%1 AS VARCHAR(4000))").arg(QuoteIdentifier(field, false))
                               : QStringLiteral("CAST(%1 AS TEXT)").arg(QuoteIdentifier(field, false));
    QString where;
    // An empty text is a text, never a NULL that would match nothing.
    QString value = text.isNull() ? QStringLiteral("") : text;
    if (mode == SearchMode::ExactMatch) {
        where = asText + QStringLiteral(" = ?");
    } else if (driver == SqlConnectionSettings::Driver::SQLite) {
        where = QStringLiteral("instr(%1, ?) > 0").arg(asText); // a plain substring test: nothing is a wildcard
    } else if (driver == SqlConnectionSettings::Driver::PostgreSQL) {
        where = QStringLiteral("strpos(%1, ?) > 0").arg(asText);
    } else {
        // LIKE with every wildcard of the text escaped.
        value.replace(QLatin1Char('!'), QStringLiteral("!!"));
        // The escape character was doubled first; done after this loop, it would also double the
        // marks added here. The text 50%_a! becomes 50!%!_a!!. The bracket is included because
        // some databases read [ as the start of a character set.
        for (const QChar wildcard : {QLatin1Char('%'), QLatin1Char('_'), QLatin1Char('[')})
            value.replace(wildcard, QStringLiteral("!") + wildcard);
        // The outer percent signs are added last, so they remain wildcards and the text may stand
        // anywhere in the value.
        value = QLatin1Char('%') + value + QLatin1Char('%');
        where = asText + QStringLiteral(" LIKE ? ESCAPE '!'");
    }
    return MakePages(actual, where, {QVariant(value)}, QString(), pageSize);
}
