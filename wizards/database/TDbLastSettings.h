#pragma once
// The connection settings the connection wizard used last, kept in the user's profile under a section
// named by the wizard ("Last Saved Connection Settings", "Orvane KDW Last Saved Connection Settings").
// The password is sealed with the framework's secret protection; the profile never holds it in clear.

#include <QString>

class TDbLastSettings {
public:
    static void Save(const QString& section, const QString& connectionString);
    // The saved connection string with its password unsealed; empty when nothing was saved.
    static QString Load(const QString& section);
};
