/*
 * Settles where a label prints, from the printer names and settings blob it has stored, and
 * resolves the PDF file name to a full path.
 */
#include "qvdaxprint/QvdPrintTarget.h"

#include "qvd32/label/CQVDLabel.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

QvdPrintTarget QvdPrintTarget::FromLabel(const CQVDLabel& label) {
    QvdPrintTarget target;
    label.GetPrinterName(target.driver, target.device, target.output);
    target.documentFolder = label.GetDocumentFolder();
    const QByteArray blob = label.GetDevMode();
    if (!blob.isEmpty()) target.settings = fw::PrinterSettings::FromBlob(blob);
    // The name stored in the label wins, then the one in its settings, then the system's default
    // printer; PDF is the last resort.
    if (target.device.isEmpty() && target.settings) target.device = target.settings->printerName;
    if (target.device.isEmpty()) {
        target.device = QPrinterInfo::defaultPrinterName();
        if (target.device.isEmpty()) target.device = PdfPrinterName();
    }
    // Derived from the device, so it must come after the fallbacks above.
    if (target.driver.isEmpty()) target.driver = DriverFor(target.device);
    return target;
}

QString QvdPrintTarget::PdfPath() const {
    if (output.trimmed().isEmpty()) return QString();
    // With folder /a/b, "../x.pdf" gives /a/x.pdf; an absolute output ignores the folder.
    const QDir base = documentFolder.isEmpty() ? QDir::current() : QDir(documentFolder);
    return QDir::cleanPath(QFileInfo(base, output).absoluteFilePath());
}

QString QvdPrintTarget::DriverFor(const QString& device) {
    // Copied, not a literal: the label keeps the name after the module is unloaded, and a QStringLiteral
    // would point into the module's own memory.
    return QString::fromLatin1(device == PdfPrinterName() ? "PDF" : "CUPS");
}
