/*
 * Writes a small CSV merge file and fills a document's label with objects that read it, so prints
 * can run against known data. BuildSampleLabel applies the sheet layout first, then adds a bar
 * code and two texts, each with its own data source, and last stores the PDF printer and its
 * settings. The CSV header and the merge fields spell the column names separately, so a renamed or
 * moved column must be changed in both.
 */
#include "SampleLabel.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/printer_settings.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "tests/support/LetterSheet.h"

#include <QFile>
#include <QPageSize>

#include <memory>

namespace printtest {
namespace {

using lettersheet::kLabelWidth;

// Where the objects sit in a label, in twips (1440 per inch).
constexpr int kBarX = 180;
constexpr int kBarY = 180;
constexpr int kBarHeight = 720;
constexpr int kTextX = 2050;
constexpr int kFontHeight = 160; // 8 pt
constexpr int kPdfDpi = 300;

// y is the distance in twips from the label's top to the bottom of a box one font height tall: for
// y = 300 the box starts at -300 + 160 = -140 and ends at -300.
std::unique_ptr<CText> NewText(int y) {
    auto text = std::make_unique<CText>();
    LogFont font = CText::MakeDefaultFont();
    font.height = -kFontHeight;
    text->SetFont(font);
    text->SetPosition(kTextX, -y + kFontHeight); // the box starts at its top edge, y grows upward
    text->SetWordWrapWidth(kLabelWidth - kTextX - 100);
    text->SetReplication(1); // one design, printed in every cell of the sheet
    return text;
}

std::unique_ptr<CFileSource> MergeField(const QString& path, const QString& name, int index) {
    auto field = std::make_unique<CFileSource>();
    field->Create(0, path, name, index);
    return field;
}

} // namespace

QString SampleCode(int record) {
    // Five digits is a minimum width: record 0 gives QV00001, record 59 gives QV00060, and record
    // 99999 grows to QV100000.
    return QStringLiteral("QV%1").arg(record + 1, 5, 10, QLatin1Char('0'));
}

bool WriteSampleCsv(const QString& path, int records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text = "Code,Name\n";
    for (int n = 0; n < records; ++n)
        text += SampleCode(n).toLatin1() + ",Item " + QByteArray::number(n + 1) + "\n";
    return file.write(text) == text.size();
}

void BuildSampleLabel(CQuorviID32Doc& doc, const QString& mergePath, const QString& pdfPath) {
    CQVDLabel& label = doc.GetLabel();
    CLabelLayout layout;
    lettersheet::Apply(layout);
    label.SetLayout(&layout);

    auto bars = std::make_unique<CCode128>();
    bars->SetPosition(kBarX, -kBarY);
    bars->SetBarHeight(kBarHeight);
    bars->densityFormat = CBarCode::kMils;
    bars->density = 10.0; // 3 dots of the PDF's 300 dpi
    bars->SetReplication(1);
    label.AddObject(std::move(bars), MergeField(mergePath, QStringLiteral("Code"), 0));
    label.AddObject(NewText(300), MergeField(mergePath, QStringLiteral("Name"), 1));
    auto constant = std::make_unique<CDataSource>();
    constant->SetData(QStringLiteral("Sample label"));
    label.AddObject(NewText(700), std::move(constant));

    fw::PrinterSettings settings;
    settings.printerName = QString::fromUtf16(fw::kPdfPrinterName);
    // The paper is described twice, by id and by millimetres, so both lines must change together
    // for another size.
    settings.pageSizeId = int(QPageSize::Letter);
    settings.paperSizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    settings.resolution = kPdfDpi;
    label.SetPrinterName(QStringLiteral("PDF"), settings.printerName, pdfPath);
    label.SetDevMode(settings.ToBlob());
}

CellRect SampleCell(int column, int row, int dpi) {
    const QRect cell = lettersheet::CellPixels(column, row, dpi);
    return {cell.x(), cell.y(), cell.width(), cell.height()};
}

} // namespace printtest
