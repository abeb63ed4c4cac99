/*
 * Builds a read-only dialog in two steps: CreateControls lays out the group boxes with "---" in
 * each value label, then OnInitDialog replaces the values it can find out. The two meet only
 * through the control ids, so a row must be registered under its id before it can be filled. A
 * value that is not found simply keeps its dashes. The document is read once, during
 * initialization, so it has to be set before the dialog is shown.
 */
#include "app/frame/CSysInfoDlg.h"

#include "app/frame/SystemFacts.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/docview/document.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsSysInfoTitle = 91106;
constexpr unsigned kIdsSysInfoMemory = 91107;
constexpr unsigned kIdsSysInfoFree = 91108;
constexpr unsigned kIdsSysInfoFileSize = 91109;
constexpr unsigned kIdsSysInfoSystem = 91115;
constexpr unsigned kIdsSysInfoOs = 91116;
constexpr unsigned kIdsSysInfoPrinter = 91117;
constexpr unsigned kIdsSysInfoDriver = 91118;
constexpr unsigned kIdsSysInfoDriverVersion = 91119;
constexpr unsigned kIdsSysInfoSpecVersion = 91120;
constexpr unsigned kIdsSysInfoLibraries = 91121;
constexpr unsigned kIdsSysInfoNoPrinter = 91122;
constexpr unsigned kIdsLibraryHeader = 32804;
constexpr unsigned kIdsProductVersionHeader = 32805;
constexpr unsigned kIdsFileVersionHeader = 32806;

} // namespace

// Creates no controls itself; it only hands the dialog id and the parent to the base class.
CSysInfoDlg::CSysInfoDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CSysInfoDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsSysInfoTitle));
    auto* layout = new QVBoxLayout(this);
    // This placeholder is what the user sees for a fact that OnInitDialog leaves alone.
    const QString unknown = QStringLiteral("---");

    auto* memory = new QGroupBox(fw::Str(kIdsSysInfoMemory), this);
    auto* memoryRows = new QFormLayout(memory);
    memoryRows->addRow(fw::Str(kIdsSysInfoFree), AddControl<QLabel>(IDC_FREE_MEMORY, unknown));
    memoryRows->addRow(fw::Str(kIdsSysInfoFileSize), AddControl<QLabel>(IDC_FILE_SIZE, unknown));
    layout->addWidget(memory);

    auto* system = new QGroupBox(fw::Str(kIdsSysInfoSystem), this);
    auto* systemRows = new QFormLayout(system);
    systemRows->addRow(fw::Str(kIdsSysInfoOs), AddControl<QLabel>(IDC_SYSTEM_VERSION, unknown));
    layout->addWidget(system);

    auto* printer = new QGroupBox(fw::Str(kIdsSysInfoPrinter), this);
    auto* printerRows = new QFormLayout(printer);
    // The printer's name has no caption, so the label spans the row; it also has to hold the "no
    // printer" message.
    printerRows->addRow(AddControl<QLabel>(IDC_PRINTER, unknown));
    printerRows->addRow(fw::Str(kIdsSysInfoDriver), AddControl<QLabel>(IDC_DRIVER, unknown));
    printerRows->addRow(fw::Str(kIdsSysInfoDriverVersion), AddControl<QLabel>(IDC_DRIVER_VERSION, unknown));
    printerRows->addRow(fw::Str(kIdsSysInfoSpecVersion), AddControl<QLabel>(IDC_SPEC_VERSION, unknown));
    layout->addWidget(printer);

    auto* libraries = new QGroupBox(fw::Str(kIdsSysInfoLibraries), this);
    auto* libraryBox = new QVBoxLayout(libraries);
    auto* list = AddControl<QTreeWidget>(IDC_LIBRARIES);
    // The rows have no children, so the space for expand arrows is dropped and the tree looks like
    // a plain table.
    list->setRootIsDecorated(false);
    list->setHeaderLabels(
        {fw::Str(kIdsLibraryHeader), fw::Str(kIdsProductVersionHeader), fw::Str(kIdsFileVersionHeader)});
    list->setMinimumSize(480, 140);
    libraryBox->addWidget(list);
    layout->addWidget(libraries);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Registering the button under IDOK ties the Qt button to the framework's command id.
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    layout->addWidget(buttons);
}

bool CSysInfoDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    const qint64 available = AvailableMemoryBytes();
    // A negative amount means the free memory could not be determined, and 0 is still shown as a
    // real value.
    if (available >= 0) SetDlgItemText(IDC_FREE_MEMORY, KilobytesText(available));
    // Without a document the size is shown as zero kilobytes, not as dashes.
    SetDlgItemText(IDC_FILE_SIZE, KilobytesText(document_ ? ReadableFileSize(document_->GetPathName()) : 0));
    SetDlgItemText(IDC_SYSTEM_VERSION, OperatingSystemText());

    // The default CUPS destination; CUPS knows no driver versions, so both version columns keep "---".
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        SetDlgItemText(IDC_PRINTER, fw::Str(kIdsSysInfoNoPrinter));
    } else {
        SetDlgItemText(IDC_PRINTER, printer.printerName());
        // An empty make and model would wipe out the placeholder, so it is not written.
        if (!printer.makeAndModel().isEmpty()) SetDlgItemText(IDC_DRIVER, printer.makeAndModel());
    }

    auto* list = Item<QTreeWidget>(IDC_LIBRARIES);
    // The three strings must stay in the order of the header labels set in CreateControls. The
    // tree takes ownership of the items.
    for (const LibraryVersionRow& row : LoadedLibraryVersions())
        list->addTopLevelItem(new QTreeWidgetItem({row.name, row.productVersion, row.fileVersion}));
    // Three equal columns that follow the dialog's width, so no version is cut off behind a scroll bar.
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    return true;
}
