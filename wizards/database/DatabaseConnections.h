#pragma once
// The program's database access for the label's connections: installs OrvaneDatabase as the factory of
// TDataSource connections (once), which keeps the password of each connection it opened in the user's
// sealed store, and words why a connection string does not open.

#include <QString>

void InstallDatabaseConnections();
// The database's own reason (never the password), for messages.
QString OpenFailureText(const QString& connectionString);
