/*
 * Runs a printer dialog over a copy of the document's printer data. OnInitDialog picks the
 * starting printer and fills the controls, each change of printer refreshes the details and the
 * paper list, and OnOK builds new settings and names from the choices. The incoming data stays
 * unchanged until the end of OnOK, because both the paper list and OnOK compare against it to tell
 * a kept printer from a new one.
 */
#include "view/print/CPrintSetupDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "view/print/PrintStringIds.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The papers offered for every printer (label sheets come on these); a printer's own size is added.
constexpr QPageSize::PageSizeId kPapers[] = {
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive,  QPageSize::Tabloid, QPageSize::A4, QPageSize::A5,
    QPageSize::A6,     QPageSize::B5,    QPageSize::Envelope10, QPageSize::DLE,     QPageSize::C5E};

// The PDF file printer is recognised by this name alone, so the text of its combo entry is also
// its identity.
QString PdfPrinter() {
    return QString::fromUtf16(kPdfPrinterName);
}

// Values are not wrapped round: 4 becomes 0, and so does -1.
int ClampOrientation(int value) {
    return value >= 0 && value <= 3 ? value : 0;
}

} // namespace

CPrintSetupDlg::CPrintSetupDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

// Empty before the controls exist and when nothing is selected; OnOK relies on this to detect that
// there is no printer.
QString CPrintSetupDlg::SelectedPrinter() const {
    return printers_ ? printers_->currentText() : QString();
}

void CPrintSetupDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsPrintSetupCaption));
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = new QGroupBox(fw::Str(kIdsPrinterGroup), this);
    auto* printerForm = new QFormLayout(printerGroup);
    printers_ = AddControl<QComboBox>(IDC_PRINTER, printerGroup);
    printerForm->addRow(fw::Str(kIdsPrinterName), printers_);
    status_ = new QLabel(printerGroup);
    type_ = new QLabel(printerGroup);
    where_ = new QLabel(printerGroup);
    comment_ = new QLabel(printerGroup);
    printerForm->addRow(fw::Str(kIdsPrinterStatus), status_);
    printerForm->addRow(fw::Str(kIdsPrinterType), type_);
    printerForm->addRow(fw::Str(kIdsPrinterWhere), where_);
    printerForm->addRow(fw::Str(kIdsPrinterComment), comment_);
    printerForm->addRow(fw::Str(kIdsOutputFile), AddControl<QLineEdit>(IDC_OUTPUT, printerGroup));
    layout->addWidget(printerGroup);

    auto* row = new QHBoxLayout;
    auto* paperGroup = new QGroupBox(fw::Str(kIdsPaperGroup), this);
    auto* paperForm = new QFormLayout(paperGroup);
    papers_ = AddControl<QComboBox>(IDC_PAPER, paperGroup);
    paperForm->addRow(fw::Str(kIdsPaperSize), papers_);
    row->addWidget(paperGroup, 1);
    auto* orientationGroup = new QGroupBox(fw::Str(kIdsOrientationGroup), this);
    auto* radios = new QVBoxLayout(orientationGroup);
    // The position in this list is the orientation value, not the control id: value 2 is
    // IDC_ROTATED_PORTRAIT although its id is the lowest but one. The caption strings must be
    // numbered consecutively in the same order.
    const int ids[] = {IDC_PORTRAIT, IDC_LANDSCAPE, IDC_ROTATED_PORTRAIT, IDC_ROTATED_LANDSCAPE};
    for (int i = 0; i < 4; ++i)
        radios->addWidget(
            AddControl<QRadioButton>(ids[i], fw::Str(kIdsOrientationFirst + unsigned(i)), orientationGroup));
    // The group must list the ids in the order used above, since DDX_Radio exchanges orientation
    // as an index into it.
    RegisterRadioGroup(IDC_PORTRAIT, {IDC_PORTRAIT, IDC_LANDSCAPE, IDC_ROTATED_PORTRAIT, IDC_ROTATED_LANDSCAPE});
    row->addWidget(orientationGroup);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
    OnNotify(IDC_PRINTER, fw::Notify::SelChange, [this] { OnPrinterChanged(); });
}

bool CPrintSetupDlg::OnInitDialog() {
    orientation = ClampOrientation(orientation);
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Removing the name before appending it leaves the PDF file printer in the list once, at the
    // end, even if the system reports a printer of that name.
    names.removeAll(PdfPrinter());
    names.append(PdfPrinter());
    QString current;
    // The device name in devNames wins over the printer name in devMode, and the system default is
    // asked for when both are missing or empty.
    if (data.devNames && !data.devNames->device.isEmpty())
        current = data.devNames->device;
    else if (data.devMode && !data.devMode->printerName.isEmpty())
        current = data.devMode->printerName;
    else
        current = SystemDefaultPrinterName();
    // A printer that has gone is still shown, so that OK does not silently swap it.
    if (!current.isEmpty() && !names.contains(current)) names.prepend(current);
    printers_->addItems(names);
    // With no current printer, indexOf gives -1 and the combo is left without a selection.
    printers_->setCurrentIndex(int(names.indexOf(current)));
    OnPrinterChanged();
    SetDlgItemText(IDC_OUTPUT, data.devNames ? data.devNames->output : QString());
    // Moves orientation into the radio buttons, so it has to be in range by now.
    UpdateData(false);
    return true;
}

void CPrintSetupDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_PORTRAIT, orientation);
}

void CPrintSetupDlg::OnPrinterChanged() {
    const QString name = SelectedPrinter();
    const bool pdf = name == PdfPrinter();
    // A name the system does not know gives a null info, whose texts are empty; a printer that has
    // gone therefore shows a blank status. The PDF file printer is tested by name and needs no
    // info.
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    status_->setText(pdf || !info.isNull() ? fw::Str(kIdsPrinterReady) : QString());
    type_->setText(pdf ? fw::Str(kIdsPdfPrinterType) : info.makeAndModel());
    where_->setText(pdf ? QString() : info.location());
    comment_->setText(pdf ? QString() : info.description());
    EnableItem(IDC_OUTPUT, pdf);
    FillPapers(name);
}

void CPrintSetupDlg::FillPapers(const QString& printer) {
    // Another printer keeps the paper chosen so far (the label's sheet) when it offers it; every printer
    // offers the listed papers and the document's own.
    const QVariant chosen = papers_->currentData();
    // Clearing also drops the selection, which is why the chosen paper is read first.
    papers_->clear();
    for (const QPageSize::PageSizeId id : kPapers)
        papers_->addItem(QPageSize::name(id), int(id));
    std::optional<DocPrinterSettings> settings;
    if (data.devMode && data.devMode->printerName == printer)
        settings = data.devMode;
    else
        settings = GetPrinterDevMode(printer);
    // The paper is taken from the first source that has one: the current selection, the document's
    // settings, the printer's settings, then Letter. Switching printers with A5 selected therefore
    // keeps A5, whatever the new printer's default is.
    int id = settings ? settings->pageSizeId : int(kPapers[0]);
    if (chosen.isValid())
        id = chosen.toInt();
    else if (data.devMode)
        id = data.devMode->pageSizeId;
    // A custom size has no entry in kPapers, so it is added when it is the paper to select.
    if (id == int(QPageSize::Custom)) {
        papers_->addItem(fw::Str(kIdsCustomPaper), id);
    } else if (papers_->findData(id) < 0 && id > 0 && id <= int(QPageSize::LastPageSize)) {
        // A standard size outside the list, such as A3, is appended under its own name. An id
        // beyond the last standard size is not added and falls back to the first entry below.
        papers_->addItem(QPageSize::name(QPageSize::PageSizeId(id)), id);
    }
    const int index = papers_->findData(id);
    papers_->setCurrentIndex(index >= 0 ? index : 0);
}

void CPrintSetupDlg::OnOK() {
    // Reads the radio buttons into orientation; on failure the dialog stays open.
    if (!UpdateData(true)) return;
    orientation = ClampOrientation(orientation);
    const QString name = SelectedPrinter();
    if (name.isEmpty()) {
        // Without a printer there is nothing to store, so OK ends as Cancel and data is left as it
        // was.
        EndDialog(fw::IDCANCEL);
        return;
    }
    // devMode's printer name counts here when devNames is missing; otherwise the device name alone
    // decides.
    const bool samePrinter =
        data.devNames ? data.devNames->device == name : (data.devMode && data.devMode->printerName == name);
    DocPrinterSettings settings;
    // Starting from the existing settings keeps the values this dialog does not show. Another
    // printer starts from its own defaults, or from a default-constructed object if it reports
    // none.
    if (samePrinter && data.devMode)
        settings = *data.devMode;
    else if (std::optional<DocPrinterSettings> defaults = GetPrinterDevMode(name))
        settings = *defaults;
    settings.printerName = name;
    const int paper = papers_->currentData().toInt();
    // The size is replaced when the paper id changes: going from Letter to A4 stores 210 by 297
    // mm. An unchanged id keeps the size already in settings.
    if (paper != int(QPageSize::Custom) && paper != settings.pageSizeId) {
        const QPageSize size{QPageSize::PageSizeId(paper)};
        settings.pageSizeId = paper;
        settings.paperSizeMm = size.size(QPageSize::Millimeter);
    } else if (paper == int(QPageSize::Custom) && data.devMode && data.devMode->pageSizeId == paper) {
        // The label's own sheet size goes with it to another printer.
        settings.pageSizeId = paper;
        settings.paperSizeMm = data.devMode->paperSizeMm;
    }
    // The output field counts for the PDF file printer. Another printer keeps its earlier output
    // if it was not changed, and a newly chosen one starts with none.
    const QString output = name == PdfPrinter() ? GetDlgItemText(IDC_OUTPUT).trimmed()
                                                : (samePrinter && data.devNames ? data.devNames->output : QString());
    DocPrinterNames names = BuildDevNames(PrinterDriverName(name), name, output);
    names.isDefault = samePrinter && data.devNames && data.devNames->isDefault;
    // Stored last, since the steps above still read the old devMode and devNames.
    data.devMode = settings;
    data.devNames = names;
    EndDialog(fw::IDOK);
}
