// The module's two entry points. Nothing may leave them as an exception: the program calls them through C
// linkage. The program unloads the module after each print, so nothing handed back (texts stored in the
// label, the scan result) may refer to the module's own memory: no QStringLiteral in what is stored.

#include "qvdaxprint/QvdPrintModule.h"

#include "qvdaxprint/QvdPrintDialog.h"
#include "qvdaxprint/QvdPrintHost.h"
#include "qvdaxprint/QvdPrintJob.h"
#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/PrintOptions.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <type_traits>

#define QVD_EXPORT __attribute__((visibility("default")))

namespace {

IProofreader* g_checker = nullptr;

void Report(bool interactive, const QvdPrintTarget& target, const QvdPrintJob& job) {
    const QString error = job.Error();
    if (interactive) {
        const unsigned id = job.NothingToPrint() ? kMsgNothingToPrint : kMsgPrinterFailed;
        fw::AfxMessageBox(fw::Msg{id, fw::FormatMessage(id, {target.device})}, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    }
    // Without a person the reason goes to standard error, the only place a script can see it.
    std::fprintf(stderr, "qvdAXPrint: nothing printed: %s\n", qUtf8Printable(error));
}

int Print(CQVDLabel& label, PrintOptions& options, bool interactive) {
    QWidget* parent = QApplication::activeWindow();
    QvdPrintTarget target = QvdPrintTarget::FromLabel(label);
    PrintOptions chosen = options;
    if (interactive && options.flagP == 0) {
        QvdPrintDialog dialog(label, options, target, parent);
        if (dialog.DoModal() != fw::IDOK) return 0;
        chosen = dialog.Options();
        target = dialog.Target();
    }
    QvdPrintHost host(interactive, g_checker, parent);
    QvdPrintJob job(label, chosen, target, host);
    const bool printed = job.Run();
    std::unique_ptr<ScanLabelInfo> result = job.TakeResult();
    if (options.scanResult && result) *options.scanResult = std::move(result);
    if (!printed) {
        if (!job.Error().isEmpty()) Report(interactive, target, job);
        return 0;
    }
    // Only the "PDF file" printer has an output file; a file name kept from it would otherwise stay with
    // the next printer chosen and show in the status bar as where that printer prints.
    const bool toFile = target.device == QvdPrintTarget::PdfPrinterName();
    label.SetPrinterName(target.driver, target.device, toFile ? target.output : QString());
    label.SetDevMode(job.UsedSettings().ToBlob());
    options.orientation = chosen.orientation;
    options.actions = chosen.actions;
    options.minReadableResolution = chosen.minReadableResolution;
    return 1;
}

} // namespace

extern "C" {

QVD_EXPORT int QVD_Print(CQVDLabel* label, PrintOptions* options, int interactive) {
    if (!label || !options) return 0;
    try {
        return Print(*label, *options, interactive != 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvdAXPrint: print failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "qvdAXPrint: print failed\n");
    }
    return 0;
}

QVD_EXPORT void SetSpellChecker(IProofreader* checker) {
    g_checker = checker;
}

} // extern "C"

// The exports have exactly the types the program looks them up with.
static_assert(std::is_same_v<decltype(&QVD_Print), QvdPrintFunction>);
static_assert(std::is_same_v<decltype(&SetSpellChecker), SetSpellCheckerFunction>);
