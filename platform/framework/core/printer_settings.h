#pragma once
// The printer settings blob that travels inside a label: the printer's name, the paper, the orientation and
// the resolution, in our own little-endian layout. The program's document and the print module both read
// and write it; a blob of another program or a damaged one is refused, never trusted.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <optional>

namespace fw {

// The printer that writes PDF files; the default when the system names no default printer.
inline constexpr const char16_t* kPdfPrinterName = u"PDF file";

struct PrinterSettings {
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
    static std::optional<PrinterSettings> FromBlob(const QByteArray& blob);
    bool operator==(const PrinterSettings&) const = default;
};

} // namespace fw
