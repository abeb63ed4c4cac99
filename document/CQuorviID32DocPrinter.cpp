// The document's printer: kept with the document, stored in the label so that it travels inside the file,
// following the system default printer when that is what the document uses, and measured through the
// reference device that text is laid out for.

#include "document/CQuorviID32Doc.h"
#include "framework/ui/dialogs/message_box.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace {

// A dialog that keeps failing on the printer it was given gets the defaults; it is not retried forever.
constexpr int kMaxDialogRetries = 3;

bool SameNames(const DocPrinterNames& a, const DocPrinterNames& b) {
    return a.driver == b.driver && a.device == b.device && a.output == b.output;
}

} // namespace

void CQuorviID32Doc::UpdateDefaultPrinter(bool force) {
    if (force || !devNames_) {
        FetchDefaultPrinter(devMode_, devNames_);
        return;
    }
    // A printer chosen for the document stays; only one that was the default follows the default.
    if (!devNames_->isDefault) return;
    std::optional<DocPrinterSettings> devMode;
    std::optional<DocPrinterNames> devNames;
    if (!FetchDefaultPrinter(devMode, devNames)) {
        devMode_.reset();
        devNames_.reset();
        return;
    }
    if (!SameNames(*devNames, *devNames_)) {
        devMode_ = std::move(devMode);
        devNames_ = std::move(devNames);
    }
}

bool CQuorviID32Doc::GetPrinterDeviceDefaults(DocPrintDialogData& data) {
    UpdateDefaultPrinter(!devNames_);
    if (!devNames_) return false;
    data.devMode = devMode_;
    data.devNames = devNames_;
    return true;
}

void CQuorviID32Doc::LoadPrinterFromLabel() {
    const QByteArray blob = label_.GetDevMode();
    std::optional<DocPrinterSettings> stored = blob.isEmpty() ? std::nullopt : DocPrinterSettings::FromBlob(blob);
    if (!stored) {
        // No printer stored (or settings of another program): the system default printer.
        DocPrintDialogData defaults;
        GetPrinterDeviceDefaults(defaults);
        MatchPrinterPaperToPage();
        return;
    }
    QString driver, device, output;
    label_.GetPrinterName(driver, device, output);
    if (device.isEmpty()) device = stored->printerName;
    if (driver.isEmpty()) driver = PrinterDriverName(device);
    devMode_ = std::move(stored);
    devNames_ = BuildDevNames(driver, device, output);
}

void CQuorviID32Doc::MatchPrinterPaperToPage() {
    const QSize page = label_.GetLayout().GetPageSize();
    if (!devMode_ || page.width() <= 0 || page.height() <= 0) return;
    constexpr double kTwipsPerInch = 1440.0;
    const QPageSize paper(QSizeF(page.width() / kTwipsPerInch, page.height() / kTwipsPerInch), QPageSize::Inch,
                          QString(), QPageSize::FuzzyOrientationMatch);
    devMode_->pageSizeId = int(paper.id());
    devMode_->paperSizeMm = paper.size(QPageSize::Millimeter);
    // A known paper turned on its side is that paper in landscape; a page of its own size is taken as it is.
    const bool turned = paper.id() != QPageSize::Custom && page.width() > page.height();
    devMode_->orientation = int(turned ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void CQuorviID32Doc::SavePrinterToLabel() {
    if (!devMode_ || !devNames_) return;
    label_.SetPrinterName(devNames_->driver, devNames_->device, devNames_->output);
    label_.SetDevMode(devMode_->ToBlob());
}

void CQuorviID32Doc::CreateReferenceIC() {
    referenceIC_.reset();
    referenceDevice_ = RefDevice{};
    if (devNames_) {
        if (std::optional<DocPrinterSettings> current = GetPrinterDevMode(devNames_->device)) {
            if (devMode_) MergeDevMode(*current, *devMode_);
            referenceIC_.reset(new QPrinter(QPrinter::HighResolution));
            ApplyPrinterSettings(*referenceIC_, devNames_->device, &*current);
        } else {
            // The document's printer has gone: measure with the default printer and adopt it. The names are
            // left empty so that the next dialog fetches the default printer's names.
            const QString defaultName = SystemDefaultPrinterName();
            if (std::optional<DocPrinterSettings> fallback = GetPrinterDevMode(defaultName)) {
                referenceIC_.reset(new QPrinter(QPrinter::HighResolution));
                ApplyPrinterSettings(*referenceIC_, defaultName, &*fallback);
                devMode_ = std::move(fallback);
                devNames_.reset();
            }
        }
    }
    if (referenceIC_ && !referenceIC_->isValid()) referenceIC_.reset();
    if (!referenceIC_) return; // the screen: the reference device's defaults
    referenceDevice_.dev = referenceIC_.get();
    referenceDevice_.dpiX = referenceIC_->logicalDpiX();
    referenceDevice_.dpiY = referenceIC_->logicalDpiY();
    const QMarginsF margins = referenceIC_->pageLayout().marginsPoints();
    constexpr double kTwipsPerPoint = 20.0;
    referenceDevice_.printableMarginsTw = margins * kTwipsPerPoint;
}

int CQuorviID32Doc::DoPrintDialog(const std::function<int(DocPrintDialogData&)>& runDialog) {
    UpdateDefaultPrinter(false);
    DocPrintDialogData data;
    data.devMode = devMode_;
    data.devNames = devNames_;
    int answer = fw::IDCANCEL;
    for (int attempt = 0;; ++attempt) {
        data.error = DocPrintDialogData::kNoError;
        answer = runDialog(data);
        if (answer == fw::IDOK || answer == fw::IDCANCEL) break;
        const bool printerProblem = data.error == DocPrintDialogData::kDevNamesMismatch ||
                                    data.error == DocPrintDialogData::kPrinterNotFound ||
                                    data.error == DocPrintDialogData::kDefaultDifferent;
        if (!printerProblem || attempt >= kMaxDialogRetries) return answer;
        data.devNames.reset();
        data.devMode.reset();
        devNames_.reset();
        devMode_.reset();
    }
    devMode_ = data.devMode;
    devNames_ = data.devNames;
    return answer;
}

void CQuorviID32Doc::ConfigurePrinter(QPrinter& printer) const {
    QString name;
    if (devNames_)
        name = devNames_->device;
    else if (devMode_)
        name = devMode_->printerName;
    else
        name = SystemDefaultPrinterName();
    ApplyPrinterSettings(printer, name, devMode_ ? &*devMode_ : nullptr);
}
