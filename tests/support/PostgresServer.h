#pragma once
// A throw-away PostgreSQL cluster for the database tests: initdb into a temporary folder, a server on a
// free loopback port (password logins only), stopped and removed when the test program ends. Started once
// per test program, on first use. As root the cluster runs as the "postgres" user, as PostgreSQL demands.
//
//   const PostgresServer* pg = PostgresServer::Shared();
//   if (!pg) GTEST_SKIP() << PostgresServer::WhyUnavailable();
//
// The server has the superuser "postgres" and a database the tests fill through Execute.

#include <QString>
#include <QStringList>

#include <memory>

class PostgresServer {
public:
    // The running server, or null when none could start (no server binaries, no "postgres" user, ...):
    // then WhyUnavailable says why, and the caller skips loudly.
    static const PostgresServer* Shared();
    static QString WhyUnavailable();

    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    int Port() const { return port_; }
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    QString SuperUser() const { return QStringLiteral("postgres"); }
    QString SuperPassword() const { return superPassword_; }

    // Runs the statements as the superuser in the database (created when missing); false with *error set
    // when one fails.
    bool Execute(const QString& database, const QStringList& statements, QString* error = nullptr) const;
    // A connection string of the program for a database and login.
    QString ConnectionString(const QString& database, const QString& user, const QString& password) const;

private:
    PostgresServer() = default;
    bool Start(QString* error);
    void Stop();

    struct Folder;
    std::unique_ptr<Folder> folder_;
    QString binDir_;
    QString superPassword_;
    int port_ = 0;
    bool asPostgresUser_ = false;
    bool running_ = false;
};
