#pragma once
// The parts of a database connection string (syntax in OrvaneDatabase.h).

#include <QString>

struct SqlConnectionSettings {
    enum class Driver { Unknown, SQLite, PostgreSQL, ODBC };

    Driver driver = Driver::Unknown;
    QString driverName; // as written
    QString database;   // file, database name or full ODBC string
    QString dsn;
    QString host;
    int port = -1;
    QString user;
    QString password;
    bool readOnly = true;

    static SqlConnectionSettings Parse(const QString& connectionString);
    // The Qt driver name ("QSQLITE", ...), empty for an unknown driver.
    QString QtDriver() const;
    // For messages: never holds the password.
    QString Describe() const;
};
