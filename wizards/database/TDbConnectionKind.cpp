/*
 * Gives connection kinds their default way to connect: OrvaneDatabase opens the string, unless a
 * kind overrides it.
 */
#include "wizards/database/TDbConnectionKind.h"

#include "orvanedb/OrvaneDatabase.h"

std::unique_ptr<IDatabaseConnection> TDbConnectionKind::Connect(const QString& connectionString, QString* error) const {
    return OrvaneDatabase::Connect(connectionString, error);
}
