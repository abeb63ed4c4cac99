#pragma once
// The table "Items" ("Code" integer, "Name" text) the record picker's tests browse: `plain` ordinary rows
// (Code 1.., Name "Item 0001"..) and, after them, rows whose names hold the characters a search must take
// literally, each beside a decoy that a wildcard or a pasted-in text would also find. Made in a SQLite file
// or in a database of the PostgreSQL test server.

#include "tests/support/PostgresServer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace itemsdb {

// Names after the plain rows, in Code order.
inline QStringList SpecialNames() {
    return {QStringLiteral("O'Brien \"Q\""), QStringLiteral("50% off"),  QStringLiteral("50 off"),
            QStringLiteral("a_b"),           QStringLiteral("axb"),      QStringLiteral("x; DELETE FROM Items; --"),
            QStringLiteral("back\\slash"),   QStringLiteral("Item 0007")};
}

inline QString PlainName(int code) {
    return QStringLiteral("Item %1").arg(code, 4, 10, QLatin1Char('0'));
}

// Fills the table through a Qt connection with bound values.
inline bool Fill(QSqlDatabase& db, int plain) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE \"Items\" (\"Code\" INTEGER PRIMARY KEY, \"Name\" TEXT)"))) return false;
    db.transaction();
    if (!q.prepare(QStringLiteral("INSERT INTO \"Items\" (\"Code\", \"Name\") VALUES (?, ?)"))) return false;
    int code = 1;
    for (; code <= plain; ++code) {
        q.addBindValue(code);
        q.addBindValue(PlainName(code));
        if (!q.exec()) return false;
    }
    for (const QString& name : SpecialNames()) {
        q.addBindValue(code++);
        q.addBindValue(name);
        if (!q.exec()) return false;
    }
    return db.commit();
}

// A SQLite file in dir; returns its connection string.
inline QString MakeSqlite(const QTemporaryDir& dir, int plain) {
    const QString path = dir.filePath(QStringLiteral("items.db"));
    const QString name = QStringLiteral("items-fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(Fill(db, plain));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return QStringLiteral("Driver=SQLite;Database=") + path;
}

// A database "items<plain>" of the shared PostgreSQL server (made once per size); empty when no server runs.
inline QString MakePostgres(int plain) {
    const PostgresServer* server = PostgresServer::Shared();
    if (!server) return QString();
    const QString database = QStringLiteral("items%1").arg(plain);
    static QStringList made;
    if (!made.contains(database)) {
        QString error;
        EXPECT_TRUE(server->Execute(database, {QStringLiteral("SELECT 1")}, &error)) << error.toStdString();
        const QString name = QStringLiteral("items-pg-fixture");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(server->Host());
            db.setPort(server->Port());
            db.setDatabaseName(database);
            db.setUserName(server->SuperUser());
            db.setPassword(server->SuperPassword());
            EXPECT_TRUE(db.open());
            EXPECT_TRUE(Fill(db, plain));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        made << database;
    }
    return server->ConnectionString(database, server->SuperUser(), server->SuperPassword());
}

} // namespace itemsdb
