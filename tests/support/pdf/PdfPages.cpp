/*
 * Reads PDFs by running poppler's command line tools and taking their output, as text for the page
 * count and as an image file for a page. A page image can then go to the bar code reader.
 */
#include "PdfPages.h"

#include <QProcess>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

namespace testsupport {

std::optional<QByteArray> RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start also ends up here. One that succeeds without printing gives an
    // empty array, which is not the same as no value.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

int PdfPageCount(const QString& pdf) {
    const std::optional<QByteArray> info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info) return -1;
    // A line such as "Pages:   3" gives 3 once the label and the blanks are cut off.
    for (const QByteArray& line : info->split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

QImage PdfPage(const QString& pdf, int page, int dpi) {
    // The folder is deleted on return, by which time the image has been loaded into memory.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // The same first and last page selects one page, and -singlefile keeps its number out of the
    // file name, so the result is exactly "page.pgm".
    if (!RunTool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number,
                  QStringLiteral("-l"), number, QStringLiteral("-singlefile"), pdf, prefix}))
        return QImage();
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

QString DecodeCode128(const QImage& page, const QRect& area, bool tryHarder) {
    const QImage image = page.copy(area).convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    hints.setTryHarder(tryHarder);
    // The reader works on the pixels of `image` without copying them. QImage pads rows to 4 bytes,
    // so a width of 101 takes 104 bytes and the row length must be passed.
    const ZXing::Result result = ZXing::ReadBarcode(
        {image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine())}, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

} // namespace testsupport
