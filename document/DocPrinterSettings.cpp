/*
 * Finds printers by name and turns them into the settings and names a document keeps. Both lookups
 * ask a replaceable override first, held in one static shared by the whole program, and turn to Qt
 * only where its function is empty. FetchDefaultPrinter chains them: the default name, then its
 * settings, then the names built from it. MergeDevMode works on settings already read, laying one
 * set's paper choice over another.
 */
#include "document/DocPrinterSettings.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

DocPrinterSystem& Override() {
    static DocPrinterSystem system;
    return system;
}

} // namespace

// Defined here because the header only forward-declares QPrinter, and delete needs the complete
// type to run its destructor.
void ReferencePrinterDeleter::operator()(QPrinter* printer) const {
    delete printer;
}

DocPrinterSystem SetDocPrinterSystem(DocPrinterSystem system) {
    DocPrinterSystem previous = Override();
    // Both functions are replaced together, so passing the returned value back in restores the
    // earlier state.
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
        return fw::ReadPrinterSettings(printer, printerName);
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return std::nullopt;
    return fw::ReadPrinterSettings(printer, printerName);
}

QString PrinterDriverName(const QString& printerName) {
    return printerName == QString::fromUtf16(kPdfPrinterName) ? QStringLiteral("PDF") : QStringLiteral("CUPS");
}

bool FetchDefaultPrinter(std::optional<DocPrinterSettings>& devMode, std::optional<DocPrinterNames>& devNames) {
    const QString name = SystemDefaultPrinterName();
    std::optional<DocPrinterSettings> settings = GetPrinterDevMode(name);
    if (!settings) {
        // Both outputs are cleared together, so a caller never keeps the settings of one printer
        // beside the names of another.
        devMode.reset();
        devNames.reset();
        return false;
    }
    devMode = std::move(settings);
    devNames = BuildDevNames(PrinterDriverName(name), name, QString());
    // BuildDevNames always leaves this false, so it is set afterwards; UpdateDefaultPrinter
    // follows the system default only for names that carry it.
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
    // Resolution belongs to the printer: merging 600 from one printer into another that reports
    // 300 moves the paper and orientation but keeps 300.
    if (samePrinter) target.resolution = source.resolution;
}

DocPrinterNames BuildDevNames(const QString& driver, const QString& device, const QString& output) {
    return DocPrinterNames{driver, device, output, false};
}
