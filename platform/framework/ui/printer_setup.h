#pragma once
// A QPrinter set up from stored printer settings, and the settings read back from a QPrinter. The "PDF
// file" printer is Qt's PDF output; every other name is a system (CUPS) printer.

#include "framework/core/printer_settings.h"

#include <QString>

class QPrinter;

namespace fw {

// Sets printer to the named printer (the PDF file printer writes a PDF file) with the settings' paper,
// orientation and resolution.
void ApplyPrinterSettings(QPrinter& printer, const QString& printerName, const PrinterSettings* settings);
// The paper, orientation and resolution the printer has now, under the given printer name.
PrinterSettings ReadPrinterSettings(const QPrinter& printer, const QString& printerName);

} // namespace fw
