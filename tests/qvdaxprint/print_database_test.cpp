// Database fields at print time: the module opens the label's connection through the database access it
// links, and each record of a real SQLite table prints one label, in the order of the table's first column.

#include "PrintModuleSupport.h"
#include "tests/support/StockDatabase.h"

#include "qvd32/data/CDBSource.h"
#include "qvd32/label/TDataSource.h"
#include "qvd32/label/TDataSources.h"

#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace printtest;
using stockdb::Field;
using stockdb::MakeStock;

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
