#pragma once
// One kind of database connection that the connection wizard offers (an SQLite file, a PostgreSQL server,
// an ODBC data source, ...): its name, whether it can be used here, and the wizard page that edits its
// settings. Kinds are registered in TDbConnectionKinds, so another part of the program can add its own.

#include <QString>

#include <memory>

class IDatabaseConnection;
class TDbSettingsPageBase;

class TDbConnectionKind {
public:
    virtual ~TDbConnectionKind() = default;
    // The connection string's driver name ("SQLite", "PostgreSQL", "ODBC").
    virtual QString Driver() const = 0;
    // The list text and the line under it.
    virtual QString Title() const = 0;
    virtual QString Description() const = 0;
    // False when this machine lacks what the kind needs (its Qt SQL driver).
    virtual bool IsAvailable() const = 0;
    virtual std::unique_ptr<TDbSettingsPageBase> MakePage() const = 0;
    // The test page's connection; the database kinds open the database (null, *error saying why, when it
    // does not open).
    virtual std::unique_ptr<IDatabaseConnection> Connect(const QString& connectionString, QString* error) const;
    // The print-management server's own connection (its login, not a database): the kind the wizard offers
    // alone when it asks for the server login again.
    virtual bool IsWorkflowServer() const { return false; }
};
