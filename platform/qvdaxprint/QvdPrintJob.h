#pragma once
// One print of a label on a printer: the printer set up for the label's page (whole page, the print
// orientation, bars on whole printer dots), the scan before printing when a problem is to abort the print,
// then the print run page by page with progress, and the PDF file put in place (or the spooled pages handed
// to the system printer) only when the print succeeded. Serial numbers move on only after a successful print.

#include "qvdaxprint/QvdPrintTarget.h"

#include "qvd32/run/PrintOptions.h"
#include "qvd32/run/ScanLabelInfo.h"

#include <QString>

#include <memory>

class CQVDLabel;
class QvdPrintHost;

class QvdPrintJob {
public:
    QvdPrintJob(CQVDLabel& label, const PrintOptions& options, const QvdPrintTarget& target, QvdPrintHost& host);

    // True when the labels were printed. The scan result of the print (or of the scan that stopped it) is
    // in Result() afterwards either way.
    bool Run();
    std::unique_ptr<ScanLabelInfo> TakeResult() { return std::move(m_result); }
    // Why the printer could not be used; empty when it could (a cancel or an abort is no error).
    QString Error() const { return m_error; }
    // The printer worked but the run had no label to print (the data was missing or empty).
    bool NothingToPrint() const { return m_nothingToPrint; }
    // The printer's settings as used, for the label to keep.
    const fw::PrinterSettings& UsedSettings() const { return m_used; }
    int PagesPrinted() const { return m_pages; }

private:
    bool AbortsBeforePrinting(const struct RefDevice& ref);
    // Whether every core may print the job: its data runs alike on any thread without asking anybody.
    bool CanPrintInRanges() const;
    // How many ranges a big job prints in (1: one run prints it). `counted` is then the run that counted
    // the job's pages, which stands for the job's data.
    int PlanRanges(const struct RefDevice& ref, std::unique_ptr<class LabelRun>& counted, int& pages);
    // False with `started` false when no thread could be started (nothing printed, nothing changed).
    bool RunInRanges(class LabelRun& counted, int pages, int ranges, class QPrinter& printer,
                     const struct RefDevice& ref, class QTemporaryFile& temp, const QString& pdfPath, bool& started);
    // Puts a finished print in place: the PDF file replaced, or the spool file handed to the printer.
    bool Deliver(class QTemporaryFile& temp, const QString& pdfPath, const class QPrinter& printer);

    CQVDLabel& m_label;
    PrintOptions m_options;
    QvdPrintTarget m_target;
    QvdPrintHost& m_host;
    std::unique_ptr<ScanLabelInfo> m_result;
    fw::PrinterSettings m_used;
    QString m_error;
    int m_pages = 0;
    bool m_nothingToPrint = false;
    bool m_keepScanResults = true; // the caller asked for the scan result
};
