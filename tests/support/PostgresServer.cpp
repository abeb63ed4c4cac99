/*
 * Runs a private database server for the length of the test program. The first request for the
 * shared server goes through Start, which looks for the driver and the programs, writes a password
 * file, creates the cluster and starts the server; a failure at one of these steps comes back as
 * text that is kept for the skip message. The port and password chosen there are what Execute and
 * ConnectionString use later. The running flag is set only by a successful start, and Stop does
 * nothing without it.
 */
#include "tests/support/PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

// Declared only by name in the header, so code that destroys it, such as the destructor, has to
// stay in this file. QTemporaryDir deletes the folder and its contents when it is destroyed.
struct PostgresServer::Folder {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/quorvi-pg-XXXXXX")};
};

namespace {

QString& UnavailableReason() {
    static QString reason;
    return reason;
}

// The newest installed server's programs (Debian keeps them per version).
QString FindServerBinaries() {
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares as numbers, since as text "9" would come before "16" in descending order. A name
    // that is not a whole number, such as "9.6", counts as 0 and goes last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        // A version folder counts only if it has both programs, as initdb makes the cluster and
        // pg_ctl starts and stops it.
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

// Listening on port 0 lets the system pick a free port. The probe closes on return, which releases
// the port for the server.
int FreeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

} // namespace

const PostgresServer* PostgresServer::Shared() {
    // The initializer runs once, so a failure is remembered too: later calls return null without
    // another try. The static object's destructor stops the server at program exit.
    static std::unique_ptr<PostgresServer> server = [] {
        // The constructor is private, so std::make_unique could not call it.
        std::unique_ptr<PostgresServer> started(new PostgresServer);
        QString error;
        if (!started->Start(&error)) {
            UnavailableReason() = QStringLiteral("no PostgreSQL server could start for the tests: ") + error;
            fprintf(stderr, "*** %s\n", qPrintable(UnavailableReason()));
            started.reset();
        }
        return started;
    }();
    return server.get();
}

QString PostgresServer::WhyUnavailable() {
    return UnavailableReason();
}

PostgresServer::~PostgresServer() {
    // Has to come before the members are destroyed, because the server still works in the folder
    // that `folder_` deletes.
    Stop();
}

bool PostgresServer::Start(QString* error) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *error = QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
        return false;
    }
    binDir_ = FindServerBinaries();
    if (binDir_.isEmpty()) {
        *error = QStringLiteral("no server binaries under /usr/lib/postgresql (package postgresql)");
        return false;
    }
    folder_ = std::make_unique<Folder>();
    if (!folder_->dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The server refuses to run as root: the cluster then belongs to the postgres user.
    asPostgresUser_ = geteuid() == 0;
    const QString base = folder_->dir.path();
    const QString data = base + QStringLiteral("/data");
    const QString passwordFile = base + QStringLiteral("/pw");
    // A new random password for each cluster; initdb reads it from the file, and later logins take
    // it from this member.
    superPassword_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner scope closes the file, so its content is on disk before initdb reads it.
        QFile pw(passwordFile);
        if (!pw.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the password file");
            return false;
        }
        pw.write(superPassword_.toUtf8() + '\n');
    }
    if (asPostgresUser_) {
        const passwd* postgres = getpwnam("postgres");
        if (!postgres) {
            *error = QStringLiteral("running as root and there is no \"postgres\" user");
            return false;
        }
        // The temporary folder admits only its owner, so both paths change hands after the
        // password is written and before initdb, as the postgres user, reads it and creates the
        // data folder.
        for (const QString& path : {base, passwordFile})
            if (::chown(QFile::encodeName(path).constData(), postgres->pw_uid, postgres->pw_gid) != 0) {
                *error = QStringLiteral("cannot give the cluster folder to the postgres user");
                return false;
            }
    }
    // Succeeds only if the program ends in time, without a crash and with exit code 0. Standard
    // output and errors arrive together in `output` for the error message.
    auto run = [&](const QString& program, QStringList args, int timeoutMs, QString* output) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The postgres user may not be allowed into the test's current folder, but it owns this
        // one.
        process.setWorkingDirectory(base);
        if (asPostgresUser_) {
            // "initdb -D x" becomes "runuser -u postgres -- initdb -D x"; the "--" keeps runuser
            // from taking the program's options as its own.
            args.prepend(program);
            args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
            process.start(QStringLiteral("runuser"), args);
        } else {
            process.start(program, args);
        }
        const bool finished = process.waitForFinished(timeoutMs);
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    QString output;
    // The C locale and UTF-8 make sorting and encoding the same on every machine, and skipping the
    // sync saves time on data that is thrown away.
    if (!run(binDir_ + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), SuperUser(), QStringLiteral("--pwfile=") + passwordFile,
              QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--no-sync"), QStringLiteral("--no-instructions"),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")},
             60000, &output)) {
        *error = QStringLiteral("initdb failed: ") + output.right(400);
        return false;
    }
    // A few tries in case another program takes the port between the probe and the start.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = FreeLoopbackPort();
        // The -k option puts the Unix socket into the temporary folder instead of a system one.
        // The settings that are off give up crash recovery for speed.
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                               "-c full_page_writes=off -c synchronous_commit=off")
                                    .arg(port_)
                                    .arg(base);
        // With -w, pg_ctl returns once the server accepts connections or 60 seconds are over. The
        // limit of 70 seconds here is longer, so pg_ctl can report its own timeout first.
        running_ = run(binDir_ + QStringLiteral("/pg_ctl"),
                       {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"),
                        base + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                        QStringLiteral("60"), QStringLiteral("start")},
                       70000, &output);
    }
    if (!running_) {
        // The -l option sends the server's messages to this file, so the actual reason is often
        // here and not in pg_ctl's output.
        QFile log(base + QStringLiteral("/server.log"));
        log.open(QIODevice::ReadOnly);
        *error = QStringLiteral("pg_ctl start failed: ") + output.right(200) + QStringLiteral(" ") +
                 QString::fromLocal8Bit(log.readAll()).right(400);
        return false;
    }
    return true;
}

void PostgresServer::Stop() {
    if (!running_ || !folder_) return;
    // Cleared before the stop, so a second call returns at once.
    running_ = false;
    // Immediate mode skips the orderly shutdown, whose only gain would be a clean data folder that
    // is about to be deleted.
    QStringList args{binDir_ + QStringLiteral("/pg_ctl"),
                     QStringLiteral("-D"),
                     folder_->dir.path() + QStringLiteral("/data"),
                     QStringLiteral("-m"),
                     QStringLiteral("immediate"),
                     QStringLiteral("-w"),
                     QStringLiteral("stop")};
    QString program = args.takeFirst();
    if (asPostgresUser_) {
        args.prepend(program);
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
        program = QStringLiteral("runuser");
    }
    QProcess stop;
    stop.setProcessChannelMode(QProcess::MergedChannels);
    stop.start(program, args);
    // Waits for pg_ctl, since the folder is removed right after this in the destructor.
    stop.waitForFinished(30000);
}

// Uses a connection name of its own for each call, so it cannot replace another open connection.
// The name serves twice: for the maintenance database, then for the target.
bool PostgresServer::Execute(const QString& database, const QStringList& statements, QString* error) const {
    const QString name = QStringLiteral("pg-fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    auto open = [&](const QString& db) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        c.setHostName(Host());
        c.setPort(port_);
        c.setUserName(SuperUser());
        c.setPassword(superPassword_);
        c.setDatabaseName(db);
        return c;
    };
    {
        // The database is made first through the maintenance database.
        QSqlDatabase admin = open(QStringLiteral("postgres"));
        if (!admin.open()) {
            if (error) *error = admin.lastError().text();
            ok = false;
        } else {
            // PostgreSQL has no "IF NOT EXISTS" for CREATE DATABASE, so the catalog is asked
            // first.
            QSqlQuery exists(admin);
            exists.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            exists.addBindValue(database);
            if (exists.exec() && !exists.next()) {
                QSqlQuery create(admin);
                // A database name in CREATE DATABASE cannot be a bound value, so it is quoted as
                // an identifier: a"b becomes "a""b".
                const QString quoted = admin.driver()->escapeIdentifier(database, QSqlDriver::TableName);
                if (!create.exec(QStringLiteral("CREATE DATABASE ") + quoted)) {
                    if (error) *error = create.lastError().text();
                    ok = false;
                }
            }
            admin.close();
        }
    }
    // Must follow the inner scope: Qt wants the handles and queries of a connection gone before it
    // is removed.
    QSqlDatabase::removeDatabase(name);
    if (!ok) return false;
    {
        QSqlDatabase db = open(database);
        if (!db.open()) {
            if (error) *error = db.lastError().text();
            ok = false;
        } else {
            for (const QString& statement : statements) {
                QSqlQuery q(db);
                // No transaction is opened here, so statements that ran before a failing one keep
                // their effect; those after it are not run.
                if (!q.exec(statement)) {
                    if (error) *error = statement + QStringLiteral(": ") + q.lastError().text();
                    ok = false;
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QString PostgresServer::ConnectionString(const QString& database, const QString& user, const QString& password) const {
    // The password stands in braces with each closing brace doubled: a}b is written {a}}b}. The
    // last three values are filled in by one call, so a "%1" inside one of them is not taken for a
    // placeholder.
    return QStringLiteral("Driver=PostgreSQL;Host=%1;Port=%2;Database=%3;User=%4;Password={%5}")
        .arg(Host())
        .arg(port_)
        .arg(database, user, QString(password).replace(QStringLiteral("}"), QStringLiteral("}}")));
}
