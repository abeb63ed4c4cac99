/*
 * Prints the same sheets of serial-numbered labels to a PDF in two ways. PrintBare encodes each
 * bar code with zint and paints it directly, while PrintThroughEngine builds a CQVDLabel and lets
 * a LabelRun draw the pages. Both take their geometry from the constants below and their writer
 * from NewWriter, so a layout change has to reach both for the output to stay comparable. Each
 * returns false if painting can't start or a new page fails.
 */
#include "BenchLabel.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "qvd32/run/LabelRun.h"
#include "qvd32/run/PrintOptions.h"

#include <zint.h>

#include <memory>

namespace bench {
namespace {

// Sheet geometry in twips (1440 per inch).
constexpr int kPageWidth = 12240;
constexpr int kPageHeight = 15840;
constexpr int kLabelWidth = 3780;
constexpr int kLabelHeight = 1440;
constexpr int kFontHeight = 160; // 8 pt
constexpr int kFirstSerial = 10000001;
constexpr int kSideMargin = 270;
constexpr int kTopMargin = 720;
// The pitch runs from one label's edge to the next: 3960 - 3780 leaves 180 twips between columns,
// while rows touch because the vertical pitch equals the label height.
constexpr int kPitchX = 3960;
constexpr int kPitchY = 1440;
constexpr int kBarX = 180;
constexpr int kBarY = 180;
constexpr int kModule = 14; // about 0.01 in: 3 dots at 300 dpi
constexpr int kBarHeight = 720;
constexpr int kTextX = 2300;
constexpr int kFirstLineY = 300;
constexpr int kSecondLineY = 700;

double Dots(int twips) {
    // Fractions are kept: at 300 dpi, 180 twips are 37.5 dots.
    return twips * double(kDpi) / 1440.0;
}

QString SerialText(int n) {
    return QString::number(n);
}

QString PartText() {
    return QStringLiteral("Part 4711-A");
}

// The caller owns the writer. Letter is 8.5 by 11 inches, which matches kPageWidth and
// kPageHeight, and the zero margins put the painter's origin at the corner of the paper.
QPdfWriter* NewWriter(const QString& path) {
    auto* writer = new QPdfWriter(path);
    writer->setResolution(kDpi);
    writer->setPageSize(QPageSize(QPageSize::Letter));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return writer;
}

bool ModuleSet(const zint_symbol& s, int row, int col) {
    // zint packs eight modules into a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (s.encoded_data[row][col >> 3] >> (col & 7)) & 1;
}

} // namespace

bool PrintBare(const QString& pdfPath, int pages) {
    std::unique_ptr<QPdfWriter> writerPtr(NewWriter(pdfPath));
    QPdfWriter& writer = *writerPtr;
    // Declared after the writer, so that on an early return the painter is destroyed first, while
    // its device still exists.
    QPainter p(&writer);
    if (!p.isActive()) return false;
    QFont font(QStringLiteral("Arial"));
    // Twenty twips make a point, so 160 gives 8.
    font.setPointSizeF(kFontHeight / 20.0);
    p.setFont(font);
    p.setPen(Qt::black);
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    // Rounded to whole dots so that all modules come out equally wide; at 300 dpi, 14 twips are
    // 2.92 dots and become 3.
    const int moduleDots = int(Dots(kModule) + 0.5);
    int serial = kFirstSerial;
    for (int page = 0; page < pages; ++page) {
        // The writer already has its first page once painting starts.
        if (page > 0 && !writer.newPage()) return false;
        for (int down = 0; down < kDown; ++down) {
            // The serial number runs across a row before going down, and continues from page to
            // page.
            for (int across = 0; across < kAcross; ++across, ++serial) {
                const double cellX = Dots(kSideMargin + across * kPitchX);
                const double cellY = Dots(kTopMargin + down * kPitchY);
                const QByteArray data = SerialText(serial).toLatin1();
                // One symbol serves all labels, so the previous encoding has to be cleared first.
                ZBarcode_Clear(symbol.get());
                symbol->symbology = BARCODE_CODE128;
                // Codes below ZINT_ERROR are warnings, and the symbol is still usable.
                if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                    int(data.size())) >= ZINT_ERROR)
                    return false;
                const double top = cellY + Dots(kBarY);
                double x = cellX + Dots(kBarX);
                // Neighbouring modules of the same kind are joined into one run. Two set modules
                // at 3 dots each become one rectangle 6 dots wide, and a run of unset modules only
                // moves x on.
                for (int col = 0; col < symbol->width;) {
                    int run = 1;
                    const bool bar = ModuleSet(*symbol, 0, col);
                    while (col + run < symbol->width && ModuleSet(*symbol, 0, col + run) == bar)
                        ++run;
                    if (bar) p.fillRect(QRectF(x, top, run * moduleDots, Dots(kBarHeight)), Qt::black);
                    x += run * moduleDots;
                    col += run;
                }
                p.drawText(QPointF(cellX + Dots(kTextX), cellY + Dots(kFirstLineY)), PartText());
                p.drawText(QPointF(cellX + Dots(kTextX), cellY + Dots(kSecondLineY)), QString::fromLatin1(data));
            }
        }
    }
    // Holds kAcross to three at most: 270 + 3 * 3960 = 12150 fits into 12240, a fourth column
    // would not.
    static_assert(kSideMargin + kAcross * kPitchX <= kPageWidth);
    return p.end();
}

namespace {

std::unique_ptr<CText> NewText(int y) {
    auto text = std::make_unique<CText>();
    LogFont font = CText::MakeDefaultFont();
    font.height = -kFontHeight;
    text->SetFont(font);
    // PrintBare's y is a baseline, so the box top lies one font height above it: 300 becomes -140,
    // which is 140 twips below the label's top.
    text->SetPosition(kTextX, -y + kFontHeight); // the box starts at its top edge, y grows upward
    text->SetReplication(1);                     // one design, printed in every label of the sheet
    return text;
}

void BuildLabel(CQVDLabel& label) {
    CLabelLayout& layout = label.GetLayout();
    layout.SetPageSize(QSize(kPageWidth, kPageHeight));
    layout.SetMargins(kSideMargin, kTopMargin);
    layout.SetLabelSize(kLabelWidth, kLabelHeight);
    layout.SetNumAcrossDown(kAcross, kDown);
    layout.SetRepeatSize(kPitchX, kPitchY);

    auto serial = std::make_unique<CSerialNumber>();
    serial->SetMask(QString());
    serial->start = kFirstSerial;
    serial->increment = 1;
    serial->repeat = 1;
    serial->Refresh();
    // The source is moved into the label, and from here on only its id is used. The bars and the
    // second text line share that id, so they draw on the same serial number.
    const int serialId = label.AddDataSource(std::move(serial));

    auto bars = std::make_unique<CCode128>();
    bars->SetPosition(kBarX, -kBarY);
    bars->SetBarHeight(kBarHeight);
    bars->printHR = 0;
    bars->spaceColor = CLabelObj::COLOR_TRANSPARENT; // the bare loop paints no space background either
    bars->SetReplication(1);
    label.AddObject(std::move(bars), serialId);

    auto part = std::make_unique<CDataSource>();
    part->SetData(PartText());
    label.AddObject(NewText(kFirstLineY), std::move(part));
    label.AddObject(NewText(kSecondLineY), serialId);
}

} // namespace

bool PrintThroughEngine(const QString& pdfPath, int pages) {
    CQVDLabel label;
    BuildLabel(label);
    std::unique_ptr<QPdfWriter> writer(NewWriter(pdfPath));
    QPainter p(writer.get());
    if (!p.isActive()) return false;
    RefDevice printer;
    printer.dev = writer.get();
    printer.dpiX = printer.dpiY = kDpi;
    printer.printer = true;
    PrintOptions options;
    // Whole pages are ordered, which is why the page count can be compared with pages at the end.
    options.quantity = pages * kLabelsPerPage;
    std::unique_ptr<LabelRun> run = label.BeginRun(options, nullptr, printer);
    if (!run) return false;
    run->KeepScanResults(false); // no print summary is written
    int printed = 0;
    while (run->NextPage()) {
        // As in PrintBare, the first page already exists, so a new one is started only from the
        // second on.
        if (printed++ > 0 && !writer->newPage()) return false;
        run->DrawPage(p, printer);
    }
    run->Finish(true);
    // A run that gave more or fewer pages than asked counts as failed, even if the PDF was
    // written.
    return printed == pages && p.end();
}

} // namespace bench
