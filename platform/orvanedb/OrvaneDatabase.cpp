/*
 * Opens connections for labels, first letting the stored password fill in for a missing one, and
 * names the usable drivers.
 */
#include "orvanedb/OrvaneDatabase.h"

#include "orvanedb/ConnectionPasswords.h"
#include "orvanedb/SqlConnection.h"

#include <QSqlDatabase>

std::unique_ptr<IDatabaseConnection> OrvaneDatabase::Connect(const QString& connectionString, QString* error) {
    auto connection = std::make_unique<SqlConnection>();
    // A label keeps no password: the user's stored one serves a connection that names none.
    if (!connection->Open(ConnectionPasswords::Complete(connectionString))) {
        if (error) *error = connection->LastError();
        return nullptr;
    }
    return connection;
}

DatabaseConnectionFactory OrvaneDatabase::ConnectionFactory() {
    // The factory passes no error target, so its callers learn of a failure only from the null
    // result.
    return [](const QString& connectionString) { return Connect(connectionString); };
}

QStringList OrvaneDatabase::AvailableDrivers() {
    QStringList drivers;
    // Qt's plugin names are translated into the names that connection strings use after "Driver=".
    const QStringList qt = QSqlDatabase::drivers();
    if (qt.contains(QStringLiteral("QSQLITE"))) drivers << QStringLiteral("SQLite");
    if (qt.contains(QStringLiteral("QPSQL"))) drivers << QStringLiteral("PostgreSQL");
    if (qt.contains(QStringLiteral("QODBC"))) drivers << QStringLiteral("ODBC");
    return drivers;
}
