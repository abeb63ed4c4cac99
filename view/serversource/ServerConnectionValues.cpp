/*
 * Turns a connection string into five typed values with Parse, which the two StoreIn overloads
 * then copy unchanged into the preferences or the label's server connection.
 */
#include "view/serversource/ServerConnectionValues.h"

#include "app/settings/TPreferences.h"
#include "qvd32/label/OrvaneConnection.h"
#include "qvd32/label/TDataSource.h"

ServerConnectionValues ServerConnectionValues::Parse(const QString& connectionString) {
    auto value = [&](const char* key) { return TDataSource::GetConnectionValue(connectionString, QLatin1String(key)); };
    ServerConnectionValues values;
    values.server = value("Server");
    values.userName = value("UID");
    values.password = value("PWD");
    bool number = false;
    // The text is trimmed first, so " 12 " gives 12, while "abc", an empty value or a number too
    // large for an int sets the flag to false and gives 0.
    const int group = value("GroupTypeId").trimmed().toInt(&number);
    values.groupTypeId = number ? group : 0;
    values.serviceName = value("Service");
    return values;
}

void ServerConnectionValues::StoreIn(TPreferences& preferences) const {
    preferences.serverAddress = server;
    preferences.serverUserName = userName;
    preferences.serverPassword = password;
    preferences.serverGroupTypeId = groupTypeId;
    preferences.SetServiceName(serviceName);
}

void ServerConnectionValues::StoreIn(OrvaneConnection& connection) const {
    connection.SetUrl(server);
    connection.SetUserName(userName);
    connection.SetPassword(password);
    connection.SetGroupTypeId(groupTypeId);
    connection.SetServiceName(serviceName);
}
