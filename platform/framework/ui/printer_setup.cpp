/*
 * Carries stored settings into a QPrinter and reads its current page layout and resolution back
 * into the same structure.
 */
#include "framework/ui/printer_setup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace fw {

void ApplyPrinterSettings(QPrinter& printer, const QString& printerName, const PrinterSettings* settings) {
    if (printerName == QString::fromUtf16(kPdfPrinterName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(printerName);
    }
    // Without settings just the output format and printer name are chosen; paper, orientation and
    // resolution are not set here.
    if (!settings) return;
    const auto id = QPageSize::PageSizeId(settings->pageSizeId);
    // A custom id says nothing about dimensions, so the size comes from the stored millimetres;
    // ExactMatch keeps a near-standard size from snapping to a standard one.
    const QPageSize size = id == QPageSize::Custom ? QPageSize(settings->paperSizeMm, QPageSize::Millimeter, QString(),
                                                               QPageSize::ExactMatch)
                                                   : QPageSize(id);
    printer.setPageSize(size);
    printer.setPageOrientation(QPageLayout::Orientation(settings->orientation));
    // Zero or less keeps the resolution the printer already has.
    if (settings->resolution > 0) printer.setResolution(settings->resolution);
}

PrinterSettings ReadPrinterSettings(const QPrinter& printer, const QString& printerName) {
    PrinterSettings settings;
    settings.printerName = printerName;
    const QPageLayout layout = printer.pageLayout();
    settings.pageSizeId = int(layout.pageSize().id());
    settings.paperSizeMm = layout.pageSize().size(QPageSize::Millimeter);
    settings.orientation = int(layout.orientation());
    settings.resolution = printer.resolution();
    return settings;
}

} // namespace fw
