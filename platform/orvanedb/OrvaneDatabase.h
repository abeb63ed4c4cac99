#pragma once
// Database access for labels over Qt SQL: the engine's IDatabaseConnection for SQLite (built in) and,
// when their Qt drivers are installed, PostgreSQL and ODBC.
//
// Connection strings are "key=value" parts separated by ';' (keys case-insensitive; a value in braces
// may hold ';', with "}}" for '}'):
//   Driver=SQLite;Database=/path/to/file.db[;ReadOnly=0]
//   Driver=PostgreSQL;Host=db.example.com;Port=5432;Database=stock;User=label;Password=...
//   Driver=ODBC;DSN=Inventory;User=label;Password=...
//   Driver=ODBC;Database={DRIVER={...};SERVER=...}        (a full ODBC connection string)
// Aliases: Server = Host, UID = User, PWD = Password. SQLite files must exist (they are never created)
// and open read-only unless ReadOnly=0. Passwords are never logged nor put into error texts.

#include "qvd32/data/IDatabaseConnection.h"

class OrvaneDatabase {
public:
    // An opened connection, or null when it cannot be opened (*error, when given, says why).
    static std::unique_ptr<IDatabaseConnection> Connect(const QString& connectionString, QString* error = nullptr);
    // For TDataSource::SetConnectionFactory.
    static DatabaseConnectionFactory ConnectionFactory();
    // The drivers of the connection strings that can be used here ("SQLite", "PostgreSQL", "ODBC").
    static QStringList AvailableDrivers();
};
