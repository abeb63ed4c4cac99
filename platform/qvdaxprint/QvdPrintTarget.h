#pragma once
// The printer a label prints on: its driver, device and output names and its settings blob. The "PDF file"
// printer writes the PDF file its output name gives (relative names are taken from the label's document
// folder, or the current folder for a label that has none);
// every other device is a system (CUPS) printer of that name, and no device means the system default.

#include "framework/core/printer_settings.h"

#include <QString>

#include <optional>

class CQVDLabel;

struct QvdPrintTarget {
    QString driver;
    QString device;
    QString output;
    QString documentFolder;                      // where relative output names lie; empty: the current folder
    std::optional<fw::PrinterSettings> settings; // none when the label holds none (or a damaged one)

    static QvdPrintTarget FromLabel(const CQVDLabel& label);
    static QString PdfPrinterName() { return QString::fromUtf16(fw::kPdfPrinterName); }
    bool IsPdf() const { return device == PdfPrinterName(); }
    // The PDF file as an absolute path; empty when no output name is given.
    QString PdfPath() const;
    // The driver name recorded for a device.
    static QString DriverFor(const QString& device);
};
