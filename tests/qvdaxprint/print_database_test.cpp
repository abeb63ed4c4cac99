// Database fields at print time: the module opens the label's connection through the database access it
// links, and each record of a real SQLite table prints one label, in the order of the table's first column.

#include "PrintModuleSupport.h"

#include "qvd32/data/CDBSource.h"
#include "qvd32/label/TDataSource.h"
#include "qvd32/label/TDataSources.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// A table "Parts" (Code, Name) with its rows inserted out of order.
QString MakeStock(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("stock.db"));
    const QString connection = QStringLiteral("print-module-stock");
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

std::unique_ptr<CDBSource> Field(const QString& column) {
    auto ds = std::make_unique<CDBSource>();
    ds->SetDataSourceName(QStringLiteral("Stock"));
    ds->SetTable(QStringLiteral("Parts"));
    ds->SetDataField(column);
    ds->SetData(column);
    return ds;
}

} // namespace

TEST(PrintDatabase, EachRecordPrintsOneLabel) {
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    QTemporaryDir dir;
    const QString stock = MakeStock(dir);
    auto label = SheetLabel(Field(QStringLiteral("Code")), Field(QStringLiteral("Name")));
    label->GetDataSources()->Add(
        std::make_unique<TDataSource>(QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + stock));
    const QString pdf = dir.filePath(QStringLiteral("stock.pdf"));
    SetPdfPrinter(*label, pdf);
    PrintOptions options = OptionsFor(*label, -1); // until the records end

    ASSERT_EQ(module.Print(*label, options, 0), 1);

    ASSERT_EQ(PdfPageCount(pdf), 1);
    std::vector<QString> cells = DecodePage(pdf, 1);
    ASSERT_EQ(cells.size(), size_t(kLabelsPerPage));
    cells.resize(4);
    EXPECT_EQ(cells, (std::vector<QString>{"A1", "B2", "C3", ""}));
}
