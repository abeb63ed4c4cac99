#pragma once
// A real SQLite file for the database print tests: the table "Parts" (Code, Name) with the rows C3 Clamp,
// A1 Anchor and B2 Bolt inserted out of order, and the database fields that read it (data source "Stock").

#include "qvd32/data/CDBSource.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace stockdb {

// Writes the file into dir and returns its path.
inline QString MakeStock(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("stock.db"));
    const QString connection = QStringLiteral("stock-fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Parts (Code TEXT, Name TEXT)")));
        EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO Parts (Code, Name) VALUES (?, ?)")));
        for (const auto& [code, name] : {std::pair{"C3", "Clamp"}, {"A1", "Anchor"}, {"B2", "Bolt"}}) {
            q.addBindValue(QString::fromUtf8(code));
            q.addBindValue(QString::fromUtf8(name));
            EXPECT_TRUE(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return path;
}

// A database field on a column of "Parts"; before a record is read it shows the column's name.
inline std::unique_ptr<CDBSource> Field(const QString& column) {
    auto ds = std::make_unique<CDBSource>();
    ds->SetDataSourceName(QStringLiteral("Stock"));
    ds->SetTable(QStringLiteral("Parts"));
    ds->SetDataField(column);
    ds->SetData(column);
    return ds;
}

} // namespace stockdb
