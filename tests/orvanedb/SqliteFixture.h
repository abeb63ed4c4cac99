/*
 * Builds small SQLite files for the tests, in a folder that is deleted together with the fixture
 * object. Both builders open the file under the connection name "fixture", fill it, close it and
 * remove that name again, so the name is free for the next call. They return the path, which
 * SqliteString turns into the connection string that the code being tested opens for itself.
 */
#pragma once
// Real SQLite files made in a temporary folder for the database tests.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

class SqliteFixture : public ::testing::Test {
protected:
    // Creates the file and runs the statements; values go through bound parameters.
    QString MakeDatabase(const QString& name, const QStringList& statements) {
        const QString path = dir.filePath(name);
        {
            // The inner block destroys the database handle and its queries before removeDatabase
            // is called; Qt warns about a connection that is still in use when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            for (const QString& sql : statements) {
                QSqlQuery q(db);
                EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return path;
    }

    // A table "Parts" of `rows` records (No 1..rows inserted in reverse order, Name "part <No>").
    QString MakeParts(int rows) {
        // The file name is fixed, so a second call in the same test would meet the existing table
        // and fail at CREATE TABLE.
        const QString path = dir.filePath(QStringLiteral("parts.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(
                q.exec(QStringLiteral("CREATE TABLE Parts (No INTEGER, Name TEXT, \"Unit Price\" REAL, Note TEXT)")));
            // One transaction holds all the inserts; otherwise SQLite would commit each row
            // separately, which is much slower.
            db.transaction();
            q.prepare(QStringLiteral("INSERT INTO Parts VALUES (?, ?, ?, ?)"));
            for (int no = rows; no >= 1; --no) {
                q.addBindValue(no);
                q.addBindValue(QStringLiteral("part %1").arg(no));
                q.addBindValue(no * 1.5);
                // An empty QVariant is stored as NULL, so odd records have no Note: record 1 gets
                // NULL, record 2 gets "even".
                q.addBindValue(no % 2 ? QVariant() : QVariant(QStringLiteral("even")));
                EXPECT_TRUE(q.exec());
            }
            db.commit();
            EXPECT_TRUE(q.exec(QStringLiteral("CREATE VIEW Cheap AS SELECT No, Name FROM Parts WHERE No < 3")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        return path;
    }

    static QString SqliteString(const QString& path) { return QStringLiteral("Driver=SQLite;Database=") + path; }

    QTemporaryDir dir;
};
