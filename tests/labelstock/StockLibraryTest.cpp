// The label-stock library that the build converts from glabels-data's templates into the staged installation:
// well-known stocks keep the template's page, label size, counts and repeats, and a label printed on one puts
// each cell's content inside its cell.

#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/TLayoutFile.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/run/LabelRun.h"
#include "qvd32/run/PrintOptions.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QString StagedBrandFile(const char* fileName) {
    return QDir(QStringLiteral(QUORVI_STAGE_DIR)).filePath(QString::fromLatin1(fileName));
}

std::unique_ptr<CAnnotationLayout> StagedLayout(const char* fileName, const char* layoutName) {
    TLayoutFile file;
    file.Open(StagedBrandFile(fileName));
    return file.FindLayout(QString::fromLatin1(layoutName));
}

int Inches(double in) {
    return int(std::lround(in * 1440));
}
int Points(double pt) {
    return int(std::lround(pt * 20));
}

struct StockCase {
    const char* file;
    const char* name;
    QSize page, label, acrossDown, margins, repeat;
    int shape;
};

class StockLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(StagedBrandFile("AVERY.lbl")))
            GTEST_SKIP() << "no label-stock library staged (glabels-data is not installed)";
    }
};

TEST_F(StockLibraryTest, WellKnownStocksKeepTheTemplatesGeometry) {
    QStringList brandFiles = QDir(QStringLiteral(QUORVI_STAGE_DIR)).entryList({QStringLiteral("*.lbl")});
    brandFiles.removeAll(QStringLiteral("USER.LBL"));
    EXPECT_GE(brandFiles.size(), 20);

    // Values as the templates give them: Avery 5160 (inches), Avery 7163 (points), Avery 3274.2 (a 1.5 in.
    // circle on a 2 in. pitch, which stands in a square cell with its round outline).
    const QSize letter(12240, 15840), a4(Inches(210 / 25.4), Inches(297 / 25.4));
    const std::vector<StockCase> cases = {
        {"AVERY.lbl",
         "5160 - Address Labels",
         letter,
         {Inches(2.625), Inches(1)},
         {3, 10},
         {Inches(0.15625), Inches(0.5)},
         {Inches(2.78125), Inches(1)},
         1},
        {"AVERY.lbl",
         "L7163 - Mailing labels",
         a4,
         {Points(280.9), Points(108)},
         {2, 7},
         {Points(9.5), Points(43)},
         {Points(292), Points(108)},
         1},
        {"AVERY.lbl",
         "3274.2 - Small Round Labels",
         letter,
         {Inches(1.5), Inches(1.5)},
         {4, 5},
         {Inches(0.5), Inches(0.75)},
         {Inches(2), Inches(2)},
         0},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CAnnotationLayout> layout = StagedLayout(c.file, c.name);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->GetPageSize(), c.page);
        EXPECT_EQ(layout->GetLabelSize(), c.label);
        EXPECT_EQ(layout->GetNumAcrossDown(), c.acrossDown);
        EXPECT_EQ(layout->GetMargins(), c.margins);
        EXPECT_EQ(layout->GetRepeatSize(), c.repeat);
        EXPECT_EQ(layout->GetLblShape(), c.shape);
        EXPECT_FALSE(layout->GetAnnotationList().empty()); // the stock's margin outline
    }
}

TEST_F(StockLibraryTest, PrintedContentStaysInsideEachCell) {
    const std::unique_ptr<CAnnotationLayout> layout = StagedLayout("AVERY.lbl", "5160 - Address Labels");
    ASSERT_NE(layout, nullptr);
    CQVDLabel label;
    label.SetLayout(layout.get());
    layout->CopyToLabel(label); // the stock's outlines, which printing leaves out
    const QSize size = layout->GetLabelSize();
    auto box = std::make_unique<CRectangle>();
    box->SetPosition(30, -30);
    box->SetEndPoint(QPoint(size.width() - 30, -(size.height() - 30)));
    box->fillPattern = CShape::kSolid;
    box->color = 0;
    box->SetReplication(1); // "Appears on All Labels"
    label.AddObject(std::move(box));

    // A print run without a quantity fills the sheet.
    constexpr int kDpi = 100;
    RefDevice printer;
    printer.dpiX = printer.dpiY = kDpi;
    printer.printer = true;
    PrintOptions options;
    options.quantity = -1;
    std::unique_ptr<LabelRun> run = label.BeginRun(options, nullptr, printer);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->NextPage());
    QImage page(850, 1100, QImage::Format_RGB32);
    page.setDotsPerMeterX(int(std::lround(kDpi / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(kDpi / 0.0254)));
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        run->DrawPage(painter, printer);
    }
    run->Finish(true);

    const auto pixelAt = [&](int xTw, int yTw) { return qGray(page.pixel(xTw * kDpi / 1440, yTw * kDpi / 1440)); };
    const QSize margins = layout->GetMargins(), repeat = layout->GetRepeatSize();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(column).arg(row).toStdString());
            const int left = margins.width() + column * repeat.width();
            const int top = margins.height() + row * repeat.height();
            EXPECT_LT(pixelAt(left + size.width() / 2, top + size.height() / 2), 64); // the content
            EXPECT_LT(pixelAt(left + 60, top + 60), 64);                              // its corners
            EXPECT_LT(pixelAt(left + size.width() - 60, top + size.height() - 60), 64);
            if (column < 2) { // the gap after the cell stays blank
                EXPECT_GT(pixelAt(left + (size.width() + repeat.width()) / 2, top + size.height() / 2), 192);
            }
        }
    }
    // Nothing above the first row or left of the first column.
    EXPECT_GT(pixelAt(margins.width() / 2, margins.height() + size.height() / 2), 192);
    EXPECT_GT(pixelAt(margins.width() + size.width() / 2, margins.height() / 2), 192);
}

} // namespace
