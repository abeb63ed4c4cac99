#include "document/DocPrinterSettings.h"

#include <QDataStream>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// "QVPS": our printer settings, so that a blob written by another program is not taken for ours.
constexpr quint32 kMagic = 0x53505651;
constexpr int kMaxNameLength = 1024;

DocPrinterSystem& Override() {
    static DocPrinterSystem system;
    return system;
}

DocPrinterSettings SettingsOfPrinter(QPrinter& printer, const QString& name) {
    DocPrinterSettings settings;
    settings.printerName = name;
    const QPageLayout layout = printer.pageLayout();
    settings.pageSizeId = int(layout.pageSize().id());
    settings.paperSizeMm = layout.pageSize().size(QPageSize::Millimeter);
    settings.orientation = int(layout.orientation());
    settings.resolution = printer.resolution();
    return settings;
}

} // namespace

void ReferencePrinterDeleter::operator()(QPrinter* printer) const {
    delete printer;
}

QByteArray DocPrinterSettings::ToBlob() const {
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << kMagic << layout << quint16(printerName.size());
    for (QChar c : printerName)
        out << c.unicode();
    out << qint32(pageSizeId) << paperSizeMm.width() << paperSizeMm.height() << qint32(orientation)
        << qint32(resolution);
    return blob;
}

std::optional<DocPrinterSettings> DocPrinterSettings::FromBlob(const QByteArray& blob) {
    QDataStream in(blob);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    quint32 magic = 0;
    DocPrinterSettings settings;
    quint16 nameLength = 0;
    in >> magic >> settings.layout >> nameLength;
    if (in.status() != QDataStream::Ok || magic != kMagic || nameLength > kMaxNameLength) return std::nullopt;
    for (int i = 0; i < nameLength && in.status() == QDataStream::Ok; ++i) {
        quint16 c = 0;
        in >> c;
        settings.printerName.append(QChar(c));
    }
    qint32 pageSizeId = 0, orientation = 0, resolution = 0;
    double width = 0, height = 0;
    in >> pageSizeId >> width >> height >> orientation >> resolution;
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    // Values the printer code divides by or indexes with are checked here, not trusted.
    if (pageSizeId < 0 || pageSizeId > int(QPageSize::LastPageSize) || !(width > 0 && width < 10000) ||
        !(height > 0 && height < 10000) ||
        (orientation != QPageLayout::Portrait && orientation != QPageLayout::Landscape) || resolution < 0 ||
        resolution > 100000)
        return std::nullopt;
    settings.pageSizeId = pageSizeId;
    settings.paperSizeMm = QSizeF(width, height);
    settings.orientation = orientation;
    settings.resolution = resolution;
    return settings;
}

DocPrinterSystem SetDocPrinterSystem(DocPrinterSystem system) {
    DocPrinterSystem previous = Override();
    Override() = std::move(system);
    return previous;
}

QString SystemDefaultPrinterName() {
    if (Override().defaultPrinterName) return Override().defaultPrinterName();
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? QString::fromUtf16(kPdfPrinterName) : name;
}

std::optional<DocPrinterSettings> GetPrinterDevMode(const QString& printerName) {
    if (Override().printerDefaults) return Override().printerDefaults(printerName);
    if (printerName.isEmpty()) return std::nullopt;
    if (printerName == QString::fromUtf16(kPdfPrinterName)) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        return SettingsOfPrinter(printer, printerName);
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return std::nullopt;
    return SettingsOfPrinter(printer, printerName);
}

QString PrinterDriverName(const QString& printerName) {
    return printerName == QString::fromUtf16(kPdfPrinterName) ? QStringLiteral("PDF") : QStringLiteral("CUPS");
}

bool FetchDefaultPrinter(std::optional<DocPrinterSettings>& devMode, std::optional<DocPrinterNames>& devNames) {
    const QString name = SystemDefaultPrinterName();
    std::optional<DocPrinterSettings> settings = GetPrinterDevMode(name);
    if (!settings) {
        devMode.reset();
        devNames.reset();
        return false;
    }
    devMode = std::move(settings);
    devNames = BuildDevNames(PrinterDriverName(name), name, QString());
    devNames->isDefault = true;
    return true;
}

bool IsSamePrinterDriver(const DocPrinterSettings& a, const DocPrinterSettings& b) {
    return a.printerName.compare(b.printerName, Qt::CaseInsensitive) == 0 && a.layout == b.layout;
}

void MergeDevMode(DocPrinterSettings& target, const DocPrinterSettings& source) {
    if (target.layout != source.layout) return;
    const bool samePrinter = IsSamePrinterDriver(target, source);
    target.pageSizeId = source.pageSizeId;
    target.paperSizeMm = source.paperSizeMm;
    target.orientation = source.orientation;
    if (samePrinter) target.resolution = source.resolution;
}

DocPrinterNames BuildDevNames(const QString& driver, const QString& device, const QString& output) {
    return DocPrinterNames{driver, device, output, false};
}

void ApplyPrinterSettings(QPrinter& printer, const QString& printerName, const DocPrinterSettings* settings) {
    if (printerName == QString::fromUtf16(kPdfPrinterName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
    if (!settings) return;
    const auto id = QPageSize::PageSizeId(settings->pageSizeId);
    const QPageSize size = id == QPageSize::Custom ? QPageSize(settings->paperSizeMm, QPageSize::Millimeter, QString(),
                                                               QPageSize::ExactMatch)
                                                   : QPageSize(id);
    printer.setPageSize(size);
    printer.setPageOrientation(QPageLayout::Orientation(settings->orientation));
    if (settings->resolution > 0) printer.setResolution(settings->resolution);
}
