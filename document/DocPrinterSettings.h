#pragma once
// The document's printer: the settings blob that travels inside the label (printer name, paper,
// orientation, resolution) and the printer names, with the helpers that read them from the system's
// printers, compare and merge them. A "PDF file" printer is always there, so a label whose printer has gone
// still prints somewhere.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

// The printer that writes PDF files; the default when the system names no default printer.
inline constexpr const char16_t* kPdfPrinterName = u"PDF file";

struct DocPrinterSettings {
    // Layout version of the blob; settings of different layouts are never merged.
    static constexpr quint16 kLayout = 1;
    quint16 layout = kLayout;
    QString printerName;
    // The paper: a QPageSize id, and its size in millimetres (which is what counts for a custom size).
    int pageSizeId = 0;
    QSizeF paperSizeMm;
    int orientation = 0; // QPageLayout::Orientation
    // Printer-specific part: only taken over between settings of the same printer.
    int resolution = 0; // dots per inch; 0 for the printer's own

    QByteArray ToBlob() const;
    // None for a blob that is empty, of another program or damaged.
    static std::optional<DocPrinterSettings> FromBlob(const QByteArray& blob);
    bool operator==(const DocPrinterSettings&) const = default;
};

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
// Sets printer to the named printer (the PDF file printer writes a PDF file) with the settings' paper,
// orientation and resolution.
void ApplyPrinterSettings(QPrinter& printer, const QString& printerName, const DocPrinterSettings* settings);

// Lets a header hold a std::unique_ptr<QPrinter> without including the print support headers.
struct ReferencePrinterDeleter {
    void operator()(QPrinter* printer) const;
};
