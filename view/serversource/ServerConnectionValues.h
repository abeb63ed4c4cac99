#pragma once
// The five server values of a connection string (address, user name, password, group type id, service) and
// the two places they are kept: the preferences and the label's server connection.

#include <QString>

class OrvaneConnection;
class TPreferences;

struct ServerConnectionValues {
    QString server;
    QString userName;
    QString password;
    int groupTypeId = 0;
    QString serviceName;

    // Keys "Server", "UID", "PWD", "GroupTypeId" (decimal; text that is no number gives 0) and "Service".
    static ServerConnectionValues Parse(const QString& connectionString);
    void StoreIn(TPreferences& preferences) const;
    // The connection keeps the password in memory only; the label file never holds it.
    void StoreIn(OrvaneConnection& connection) const;
};
