#pragma once
// The user's passwords of database connections, kept sealed in a file of the user's profile so that a
// label, which never stores a password, still opens its connections after it was saved and reopened. A
// password is found by its connection string without the password (driver, host, port, database, user).
// Nothing is kept when the per-user key for sealing cannot be had: a password is never written in clear.

#include <QString>

class ConnectionPasswords {
public:
    // The connection string with the user's stored password added when it names none; else unchanged.
    static QString Complete(const QString& connectionString);
    // Keeps the password the connection string names (sealed) for the same connection without it; false
    // when it names none or the file could not be written.
    static bool Remember(const QString& connectionString);
    // The store's file: "ConnectionPasswords.json" in the user's profile folder.
    static QString FilePath();
};
