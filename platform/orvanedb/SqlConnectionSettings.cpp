/*
 * Splits a connection string into typed settings and turns them back into a driver name and a
 * message text. Parse fetches its parts through Value, which handles alternative key spellings and
 * trimming in one place. An unrecognised driver name is not reported here: driver stays Unknown,
 * QtDriver then gives an empty string, and Describe still shows the name as written.
 */
#include "orvanedb/SqlConnectionSettings.h"

#include "qvd32/label/TDataSource.h"

namespace {

// The first key present wins even when its value is empty: with an empty Database part, DBQ is not
// consulted.
QString Value(const QString& text, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        bool found = false;
        const QString v = TDataSource::GetConnectionValue(text, QString::fromLatin1(key), &found);
        if (found) return v.trimmed();
    }
    return QString();
}

} // namespace

SqlConnectionSettings SqlConnectionSettings::Parse(const QString& connectionString) {
    SqlConnectionSettings s;
    s.driverName = Value(connectionString, {"Driver"});
    const QString d = s.driverName.toLower();
    if (d == QLatin1String("sqlite") || d == QLatin1String("sqlite3") || d == QLatin1String("qsqlite"))
        s.driver = Driver::SQLite;
    else if (d == QLatin1String("postgresql") || d == QLatin1String("postgres") || d == QLatin1String("qpsql"))
        s.driver = Driver::PostgreSQL;
    else if (d == QLatin1String("odbc") || d == QLatin1String("qodbc"))
        s.driver = Driver::ODBC;
    s.database = Value(connectionString, {"Database", "DBQ"});
    s.dsn = Value(connectionString, {"DSN"});
    s.host = Value(connectionString, {"Host", "Server"});
    bool ok = false;
    const int port = Value(connectionString, {"Port"}).toInt(&ok);
    // A missing port, text or 70000 all become -1, which Describe takes as no port to show.
    s.port = ok && port > 0 && port < 65536 ? port : -1;
    s.user = Value(connectionString, {"User", "UID", "User ID"});
    s.password = Value(connectionString, {"Password", "PWD"});
    const QString readOnly = Value(connectionString, {"ReadOnly"}).toLower();
    // Writing has to be asked for: a missing or misspelt ReadOnly value leaves the flag true.
    s.readOnly =
        !(readOnly == QLatin1String("0") || readOnly == QLatin1String("false") || readOnly == QLatin1String("no"));
    return s;
}

QString SqlConnectionSettings::QtDriver() const {
    switch (driver) {
    case Driver::SQLite:
        return QStringLiteral("QSQLITE");
    case Driver::PostgreSQL:
        return QStringLiteral("QPSQL");
    case Driver::ODBC:
        return QStringLiteral("QODBC");
    case Driver::Unknown:
        break;
    }
    return QString();
}

QString SqlConnectionSettings::Describe() const {
    // A full ODBC string may carry its own PWD part.
    QString where = driver == Driver::ODBC && !dsn.isEmpty() ? dsn : TDataSource::WithoutSecrets(database);
    // Host db, port 5432 and database shop give "db:5432/shop"; without a port it is "db/shop".
    if (!host.isEmpty()) where = host + (port > 0 ? QStringLiteral(":%1").arg(port) : QString()) + '/' + where;
    return QStringLiteral("%1 %2").arg(driverName, where);
}
