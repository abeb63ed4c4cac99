#include "wizards/database/DatabaseConnections.h"

#include "orvanedb/ConnectionPasswords.h"
#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/label/TDataSource.h"

void InstallDatabaseConnections() {
    static const bool installed = [] {
        TDataSource::SetConnectionFactory([](const QString& connectionString) {
            std::unique_ptr<IDatabaseConnection> connection = OrvaneDatabase::Connect(connectionString);
            // The password a connection opened with is kept sealed for the user, since the label keeps none.
            if (connection) ConnectionPasswords::Remember(connectionString);
            return connection;
        });
        return true;
    }();
    (void)installed;
}

QString OpenFailureText(const QString& connectionString) {
    QString error;
    if (OrvaneDatabase::Connect(connectionString, &error)) return {};
    return error;
}
