#pragma once
// The document's printer: the settings blob that travels inside the label (printer name, paper,
// orientation, resolution) and the printer names, with the helpers that read them from the system's
// printers, compare and merge them. A "PDF file" printer is always there, so a label whose printer has gone
// still prints somewhere.

#include "framework/core/printer_settings.h"
#include "framework/ui/printer_setup.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

// The settings blob and the PDF file printer live in the framework, where the print module reaches them too.
using DocPrinterSettings = fw::PrinterSettings;
using fw::kPdfPrinterName;

// The driver, device and output names of a printer, and whether they named the system default printer.
struct DocPrinterNames {
    QString driver;
    QString device;
    QString output;
    bool isDefault = false;
    bool operator==(const DocPrinterNames&) const = default;
};

// What a printer dialog starts from and hands back; error is set by a dialog that could not use them.
struct DocPrintDialogData {
    enum Error { kNoError = 0, kDevNamesMismatch = 0x100B, kPrinterNotFound = 0x100C, kDefaultDifferent = 0x100D };
    std::optional<DocPrinterSettings> devMode;
    std::optional<DocPrinterNames> devNames;
    int error = kNoError;
};

// The system's printers as the document sees them. Tests replace it to simulate printers coming and going.
struct DocPrinterSystem {
    std::function<QString()> defaultPrinterName;
    std::function<std::optional<DocPrinterSettings>(const QString& printerName)> printerDefaults;
};
// Replaces the system's printers (an empty function keeps the real one); returns the previous override.
DocPrinterSystem SetDocPrinterSystem(DocPrinterSystem system);

// The system default printer's name: the spooler's default, else the PDF file printer.
QString SystemDefaultPrinterName();
// The printer's current settings; none when the printer does not exist.
std::optional<DocPrinterSettings> GetPrinterDevMode(const QString& printerName);
// The default printer's settings and names (isDefault set); false when there is no printer at all.
bool FetchDefaultPrinter(std::optional<DocPrinterSettings>& devMode, std::optional<DocPrinterNames>& devNames);
bool IsSamePrinterDriver(const DocPrinterSettings& a, const DocPrinterSettings& b);
// Copies the paper and orientation of source over target, and the resolution too when both are of one
// printer; settings of different layouts are left alone.
void MergeDevMode(DocPrinterSettings& target, const DocPrinterSettings& source);
DocPrinterNames BuildDevNames(const QString& driver, const QString& device, const QString& output);
// The driver name the program records for a printer.
QString PrinterDriverName(const QString& printerName);
using fw::ApplyPrinterSettings;

// Lets a header hold a std::unique_ptr<QPrinter> without including the print support headers.
struct ReferencePrinterDeleter {
    void operator()(QPrinter* printer) const;
};
