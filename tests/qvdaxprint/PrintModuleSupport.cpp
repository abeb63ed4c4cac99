#include "PrintModuleSupport.h"

#include "framework/core/printer_settings.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "qvd32/run/ScanError.h"
#include "tests/support/LetterSheet.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QTransform>

namespace printtest {
namespace {

using lettersheet::kLabelWidth;

// Where the objects sit in a label, in twips (1440 per inch).
constexpr int kBarX = 180;
constexpr int kBarY = 180;
constexpr int kBarHeight = 720;
constexpr int kTextX = 2300;
constexpr int kFontHeight = 160;

std::unique_ptr<CText> NewText(int y) {
    auto text = std::make_unique<CText>();
    LogFont font = CText::MakeDefaultFont();
    font.height = -kFontHeight;
    text->SetFont(font);
    text->SetPosition(kTextX, -y + kFontHeight);
    text->SetWordWrapWidth(kLabelWidth - kTextX - 100); // the box stays inside the label
    text->SetReplication(1);
    return text;
}

std::unique_ptr<CDataSource> Constant(const QString& text) {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(text);
    return ds;
}

} // namespace

PrintModule::PrintModule()
    : library_(QStringLiteral(QUORVI_STAGE_DIR "/") + QString::fromLatin1(kPrintModuleFileName)) {
    if (!library_.load()) {
        error_ = library_.errorString();
        return;
    }
    print_ = reinterpret_cast<QvdPrintFunction>(library_.resolve(kQvdPrintExport));
    setChecker_ = reinterpret_cast<SetSpellCheckerFunction>(library_.resolve(kSetSpellCheckerExport));
    if (!IsLoaded()) error_ = library_.errorString();
}

PrintModule::~PrintModule() {
    library_.unload();
}

int PrintModule::Print(CQVDLabel& label, PrintOptions& options, int interactive, IProofreader* checker) {
    setChecker_(checker);
    return print_(&label, &options, interactive);
}

std::unique_ptr<CDataSource> SerialNumbers(qint64 start, qint64 increment, quint32 repeat) {
    auto serial = std::make_unique<CSerialNumber>();
    serial->SetMask(QString());
    serial->start = start;
    serial->increment = increment;
    serial->repeat = repeat;
    serial->Refresh();
    return serial;
}

std::unique_ptr<CQVDLabel> SheetLabel(std::unique_ptr<CDataSource> barSource, std::unique_ptr<CDataSource> textSource) {
    auto label = std::make_unique<CQVDLabel>();
    CLabelLayout& layout = label->GetLayout();
    lettersheet::Apply(layout);

    const int barId = label->AddDataSource(std::move(barSource));
    auto bars = std::make_unique<CCode128>();
    bars->SetPosition(kBarX, -kBarY);
    bars->SetBarHeight(kBarHeight);
    bars->densityFormat = CBarCode::kMils;
    bars->density = 15.0; // 9 dots of the PDF's 600 dpi
    bars->SetReplication(1);
    label->AddObject(std::move(bars), barId);
    label->AddObject(NewText(300), Constant(QStringLiteral("Item 4711-A")));
    if (textSource)
        label->AddObject(NewText(700), std::move(textSource));
    else
        label->AddObject(NewText(700), Constant(QStringLiteral("Item 4711-A")));
    return label;
}

void SetPdfPrinter(CQVDLabel& label, const QString& path) {
    label.SetPrinterName(QStringLiteral("PDF"), QString::fromUtf16(fw::kPdfPrinterName), path);
    label.SetDevMode(QByteArray());
}

PrintOptions OptionsFor(const CQVDLabel& label, int quantity) {
    PrintOptions options;
    label.GetDefaultPrintOptions(options);
    options.quantity = quantity;
    options.rowsFirst = 1; // as the program's preferences have it by default
    return options;
}

void CancelTheProgressDialog(bool& cancelled) {
    cancelled = false;
    QTimer::singleShot(0, [&cancelled] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w)) {
                progress->cancel();
                cancelled = true;
            }
    });
}

QString DecodeCell(const QImage& page, int column, int row, int dpi) {
    return testsupport::DecodeCode128(page, lettersheet::CellPixels(column, row, dpi), true);
}

std::vector<QString> DecodePage(const QString& pdf, int page, int dpi) {
    const QImage image = PdfPage(pdf, page, dpi);
    std::vector<QString> texts;
    if (image.isNull()) return texts;
    for (int row = 0; row < kDown; ++row)
        for (int column = 0; column < kAcross; ++column)
            texts.push_back(DecodeCell(image, column, row, dpi));
    return texts;
}

std::vector<QString> DecodeTurnedPage(const QString& pdf, int page, int orientation, int dpi) {
    QImage image = PdfPage(pdf, page, dpi);
    std::vector<QString> texts;
    if (image.isNull()) return texts;
    image = image.transformed(QTransform().rotate(-90.0 * orientation)).convertToFormat(QImage::Format_Grayscale8);
    for (int row = 0; row < kDown; ++row)
        for (int column = 0; column < kAcross; ++column)
            texts.push_back(DecodeCell(image, column, row, dpi));
    return texts;
}

std::vector<int> CountByCode(const ScanLabelInfo& info) {
    std::vector<int> counts(kScanCodeCount, 0);
    for (int page = 0; page < info.GetNumPages(); ++page)
        for (const ScanError* error : info.GetErrors(page))
            if (error->GetErrCode() >= 0 && error->GetErrCode() < kScanCodeCount) ++counts[size_t(error->GetErrCode())];
    return counts;
}

} // namespace printtest
