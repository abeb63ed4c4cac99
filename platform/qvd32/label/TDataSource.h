#pragma once
// One database connection of a label: a name and a connection string. The connection itself is
// opened lazily through the factory the program installs, so the engine needs no database library.
// Secrets (PWD=/Password= parts) stay in memory: the stored connection string leaves them out.

#include "framework/core/object.h"

#include <QString>

#include <functional>
#include <memory>

class IDatabaseConnection;

class TDataSource : public fw::Object {
    FW_DECLARE_SERIAL(TDataSource)
public:
    using ConnectionFactory = std::function<std::unique_ptr<IDatabaseConnection>(const QString& connectionString)>;

    TDataSource();
    TDataSource(const QString& name, const QString& connectionString);
    // A copy takes the settings, not the open connection.
    TDataSource(const TDataSource& other);
    TDataSource& operator=(const TDataSource& other);
    ~TDataSource() override;

    QString GetName() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    QString GetConnectionString() const { return connectionString_; }
    // A changed string closes the open connection.
    void SetConnectionString(const QString& connectionString);

    // Opened on first use through the installed factory; owned by this record. Null without a factory
    // or when the factory cannot open it.
    IDatabaseConnection* GetConnection();
    void CloseConnection();

    // A server connection names a service and a group type.
    bool IsServerConnection() const;

    // Installed once by the program at start-up (process-wide).
    static void SetConnectionFactory(ConnectionFactory factory);

    // Connection-string helpers: "key=value;key={value; with separators}" with case-insensitive keys.
    static QString GetConnectionValue(const QString& connectionString, const QString& key, bool* found = nullptr);
    static QString WithoutSecrets(const QString& connectionString);

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const TDataSource& a, const TDataSource& b) {
        return a.name_ == b.name_ && a.connectionString_ == b.connectionString_;
    }

private:
    static ConnectionFactory& Factory();

    QString name_;
    QString connectionString_;
    std::unique_ptr<IDatabaseConnection> connection_;
};
