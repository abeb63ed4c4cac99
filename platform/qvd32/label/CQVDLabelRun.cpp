// Print runs of a label and the print options it suggests.

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/LabelRun.h"

// Resets o first, so settings the caller made before are lost.
void CQVDLabel::GetDefaultPrintOptions(PrintOptions& o) const {
    o = PrintOptions();
    QString driver, device, output;
    GetPrinterName(driver, device, output);
    o.printerDevice = device;
    o.printerDriver = driver;
    // A device without an output is shown alone; with both, the text reads like "Printer on
    // LPT1:".
    o.printerDisplay = device.isEmpty() || output.isEmpty() ? device : device + QStringLiteral(" on ") + output;
    o.orientation = layout_.GetPrintOrientation();
    o.rowsFirst = layout_.GetDrawRowsFirst() ? 0 : 1;
    o.quantity = 1;
    o.copies = 1;
    o.firstPage = o.lastPage = curPage_;
}

// The last argument is the forPrint flag, which Scan passes through from its caller.
std::unique_ptr<LabelRun> CQVDLabel::BeginRun(const PrintOptions& o, IPrintHost* host, const RefDevice& printer) {
    return std::make_unique<LabelRun>(*this, o, host, printer, true);
}
