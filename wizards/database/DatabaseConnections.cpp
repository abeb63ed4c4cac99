#include "wizards/database/DatabaseConnections.h"

#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/label/TDataSource.h"

void InstallDatabaseConnections() {
    static const bool installed = [] {
        TDataSource::SetConnectionFactory(OrvaneDatabase::ConnectionFactory());
        return true;
    }();
    (void)installed;
}

QString OpenFailureText(const QString& connectionString) {
    QString error;
    if (OrvaneDatabase::Connect(connectionString, &error)) return {};
    return error;
}
