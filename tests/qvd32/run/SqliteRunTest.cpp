// A print run over a real SQLite file: a text and a bar code bound to database fields print one label
// per record, in the order of the table's first column, and the printed bar codes read back.

#define ZX_USE_UTF8 1

#include "RunTestSupport.h"
#include "tests/support/StockDatabase.h"

#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/TDataSource.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CCode128.h"

#include <QTemporaryDir>
#include <QVariant>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

using namespace runtest;

namespace {

constexpr int kDpi = 300;

using stockdb::Field;
using stockdb::MakeStock;

// The Code 128 in each label cell of a printed page, read back.
QStringList ReadCells(const QImage& page, int cells) {
    QStringList out;
    const int cellW = kLabelW * kDpi / 1440;
    for (int c = 0; c < cells; ++c) {
        const QImage cell = page.copy(c * cellW, 0, cellW, page.height()).convertToFormat(QImage::Format_Grayscale8);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::Code128);
        const ZXing::Result r = ZXing::ReadBarcode(
            {cell.constBits(), cell.width(), cell.height(), ZXing::ImageFormat::Lum, int(cell.bytesPerLine())}, hints);
        out << (r.isValid() ? QString::fromStdString(r.text()) : QStringLiteral("?"));
    }
    return out;
}

TEST(SqliteRun, EachRecordPrintsOneLabelWithItsValues) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = MakeStock(dir);

    CQVDLabel label;
    SetGrid(label, 2, 1);
    label.GetDataSources()->Add(
        std::make_unique<TDataSource>(QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + path));
    // Both objects print in every cell of the sheet.
    const int name = label.AddObject(SmallText({0, 0}, 1), Field(QStringLiteral("Name")));
    auto bc = std::make_unique<CCode128>();
    bc->SetPosition(288, -1008);
    bc->SetReplication(1);
    bc->densityFormat = CBarCode::kMils;
    bc->density = 15.0;
    bc->height = 1080;
    const int code = label.AddObject(std::move(bc), Field(QStringLiteral("Code")));

    const std::unique_ptr<IDatabaseFactory> factory =
        IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory());
    TestHost host;
    host.factory = factory.get();
    QImage page(2 * kLabelW * kDpi / 1440, kLabelH * kDpi / 1440, QImage::Format_RGB32);
    const int dpm = int(kDpi / 0.0254 + 0.5);
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    RefDevice printer = Printer(kDpi);
    printer.dev = &page;

    auto run = label.BeginRun(Options(-1), &host, printer);
    std::vector<QString> names, codes, read;
    while (run->NextPage()) {
        names.push_back(PageSummary(*run, name).join(u' '));
        codes.push_back(PageSummary(*run, code).join(u' '));
        page.fill(Qt::white);
        QPainter p(&page);
        run->DrawPage(p, printer);
        p.end();
        read.push_back(ReadCells(page, int(run->PageLabels().size())).join(u' '));
    }
    run->Finish(true);
    EXPECT_TRUE(run->DataErrors().isEmpty()) << run->DataErrors().join(u'\n').toStdString();
    // The records come in the order of the first column, one label each, and the run ends with them.
    EXPECT_EQ(names, (std::vector<QString>{"0,0=Anchor 1,0=Bolt", "0,0=Clamp"}));
    EXPECT_EQ(codes, (std::vector<QString>{"0,0=A1 1,0=B2", "0,0=C3"}));
    EXPECT_EQ(read, (std::vector<QString>{"A1 B2", "C3"}));
}

} // namespace
