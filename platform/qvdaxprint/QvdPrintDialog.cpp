/*
 * Turns print options and a print target into fields a person can edit, and back again. The
 * constructor brings the values into the dialog's own form (one-based start cell, 0 for an open
 * quantity, a button index for the fill order) and forces them into range. DoDataExchange then
 * moves those fields to and from the controls, and Options() and Target() undo the conversion on
 * copies of what came in. The scan actions have no fields of their own: they pass directly between
 * their combo boxes and m_options, so they change only when the controls are saved.
 */
#include "qvdaxprint/QvdPrintDialog.h"

#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "qvd32/label/CQVDLabel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxQuantity = 1000000;
constexpr int kMaxCopies = 1000;
constexpr double kMaxResolution = 1000.0;

// The program's name of an action when its table has one, else the module's own.
QString ActionName(int action) {
    if (std::optional<QString> text = fw::LoadString(kTextAction0 + unsigned(action))) return *text;
    return fw::Str(kTextActionFallback0 + unsigned(action));
}

// A caption whose mnemonic focuses the control beside it.
QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
    // The label takes the buddy's parent, so the buddy must be created first. Rows whose field is
    // a layout need this helper, because a form row given only a text and a layout gets no buddy.
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

QvdPrintDialog::QvdPrintDialog(const CQVDLabel& label, const PrintOptions& options, const QvdPrintTarget& target,
                               QWidget* parent)
    : fw::Dialog(kPrintDialogTemplate, parent), m_options(options), m_target(target),
      m_grid(label.GetLayout().GetNumAcrossDown()) {
    // At least one row and one column: with 0 the clamps below would get an upper bound of -1,
    // under their lower bound, and the range checks in DoDataExchange would allow no value.
    m_grid = QSize(std::max(1, m_grid.width()), std::max(1, m_grid.height()));
    m_printer = target.device;
    // A device that is not in the list, for example one removed since, falls back to the PDF
    // printer. Target() then sees a changed name and drops the old device's settings.
    if (!PrinterNames().contains(m_printer)) m_printer = QvdPrintTarget::PdfPrinterName();
    m_output = target.output;
    // Zero and negative quantities are all shown as 0; Options() turns 0 back into -1.
    m_quantity = options.quantity > 0 ? options.quantity : 0;
    m_copies = options.EffectiveCopies();
    // The options count cells from 0, the dialog from 1. With 5 rows down, a startRow of 7 is
    // clamped to 4 and shown as 5, and Options() hands back 4.
    m_startRow = std::clamp(options.startRow, 0, m_grid.height() - 1) + 1;
    m_startColumn = std::clamp(options.startColumn, 0, m_grid.width() - 1) + 1;
    m_order = options.rowsFirst ? 0 : 1;
    // Keeps the low two bits, so the value is always an index into the four orientation entries: 5
    // becomes 1.
    m_orientation = options.orientation & 3;
    m_minResolution = options.minReadableResolution;
}

QStringList QvdPrintDialog::PrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Taken out before it is appended, so the PDF printer is listed once and last even when the
    // system has a printer of the same name.
    names.removeAll(QvdPrintTarget::PdfPrinterName());
    names << QvdPrintTarget::PdfPrinterName();
    return names;
}

void QvdPrintDialog::CreateControls() {
    setWindowTitle(fw::Str(kTextPrintCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    auto* printer = AddControl<QComboBox>(kIdPrinter);
    printer->addItems(PrinterNames());
    form->addRow(fw::Str(kTextPrinter), printer);
    auto* outputRow = new QHBoxLayout;
    auto* output = AddControl<QLineEdit>(kIdOutputFile);
    outputRow->addWidget(output, 1);
    outputRow->addWidget(AddControl<QPushButton>(kIdBrowse, fw::Str(kTextBrowse)));
    form->addRow(BuddyLabel(fw::Str(kTextOutputFile), output), outputRow);

    auto* quantityRow = new QHBoxLayout;
    auto* quantity = AddControl<QLineEdit>(kIdQuantity);
    quantityRow->addWidget(quantity, 1);
    quantityRow->addWidget(new QLabel(fw::Str(kTextQuantityHint), this));
    form->addRow(BuddyLabel(fw::Str(kTextQuantity), quantity), quantityRow);
    form->addRow(fw::Str(kTextCopies), AddControl<QLineEdit>(kIdCopies));
    form->addRow(fw::Str(kTextStartRow), AddControl<QLineEdit>(kIdStartRow));
    form->addRow(fw::Str(kTextStartColumn), AddControl<QLineEdit>(kIdStartColumn));

    auto* order = new QGroupBox(fw::Str(kTextOrderGroup), this);
    auto* orderRow = new QHBoxLayout(order);
    auto* rows = AddControl<QRadioButton>(kIdRowsFirst, fw::Str(kTextRowsFirst), order);
    auto* columns = AddControl<QRadioButton>(kIdColumnsFirst, fw::Str(kTextColumnsFirst), order);
    orderRow->addWidget(rows);
    orderRow->addWidget(columns);
    // The ids stand in the order in which m_order counts them: 0 for rows first, 1 for columns
    // first.
    RegisterRadioGroup(kIdRowsFirst, {kIdRowsFirst, kIdColumnsFirst});
    form->addRow(order);

    auto* orientation = AddControl<QComboBox>(kIdOrientation);
    // The entry's position is the orientation number itself, so these texts must stay in numeric
    // order.
    for (unsigned i = 0; i < 4; ++i)
        orientation->addItem(fw::Str(kTextOrientation0 + i));
    form->addRow(fw::Str(kTextOrientation), orientation);

    auto* scan = new QGroupBox(fw::Str(kTextScanGroup), this);
    auto* scanForm = new QFormLayout(scan);
    // Control ids and name texts are both computed from the scan code, so each set must stay
    // consecutive and in code order.
    for (int code = 0; code < kScanCodeCount; ++code) {
        auto* combo = AddControl<fw::ValueCombo<int>>(
            kIdFirstAction + code,
            std::initializer_list<fw::ValueCombo<int>::Item>{{ActionName(kActionIgnore), kActionIgnore},
                                                             {ActionName(kActionFlag), kActionFlag},
                                                             {ActionName(kActionSkip), kActionSkip},
                                                             {ActionName(kActionAbort), kActionAbort}});
        // Kept by scan code, because OnInitDialog fills these combo boxes and DoDataExchange reads
        // them without going through ids.
        m_actions[size_t(code)] = combo;
        scanForm->addRow(fw::Str(kTextCodeName0 + unsigned(code)), combo);
    }
    scanForm->addRow(fw::Str(kTextMinResolution), AddControl<QLineEdit>(kIdMinResolution));
    layout->addWidget(scan);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnNotify(kIdPrinter, fw::Notify::SelChange, [this] { UpdateOutputControls(); });
    OnClicked(kIdBrowse, [this] { OnBrowse(); });
}

bool QvdPrintDialog::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // DoDataExchange handles the action combo boxes only when saving, so their first values are
    // set here.
    for (int code = 0; code < kScanCodeCount; ++code)
        m_actions[size_t(code)]->SetValue(m_options.ActionFor(code));
    UpdateOutputControls();
    return true;
}

// Runs in both directions. Each range check comes after the transfer of its field, so on saving it
// tests what was just typed and not the earlier value.
void QvdPrintDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_CBStringExact(dx, kIdPrinter, m_printer);
    fw::DDX_Text(dx, kIdOutputFile, m_output);
    fw::DDX_Text(dx, kIdQuantity, m_quantity);
    fw::DDV_MinMaxInt(dx, m_quantity, 0, kMaxQuantity);
    fw::DDX_Text(dx, kIdCopies, m_copies);
    fw::DDV_MinMaxInt(dx, m_copies, 1, kMaxCopies);
    fw::DDX_Text(dx, kIdStartRow, m_startRow);
    fw::DDV_MinMaxInt(dx, m_startRow, 1, m_grid.height());
    fw::DDX_Text(dx, kIdStartColumn, m_startColumn);
    fw::DDV_MinMaxInt(dx, m_startColumn, 1, m_grid.width());
    fw::DDX_Radio(dx, kIdRowsFirst, m_order);
    fw::DDX_CBIndex(dx, kIdOrientation, m_orientation);
    fw::DDX_Text(dx, kIdMinResolution, m_minResolution);
    fw::DDV_MinMaxDouble(dx, m_minResolution, 0.0, kMaxResolution);
    if (dx.IsSaving())
        for (int code = 0; code < kScanCodeCount; ++code)
            m_options.actions[size_t(code)] = m_actions[size_t(code)]->Value();
}

void QvdPrintDialog::OnOK() {
    // A failed transfer or check leaves the dialog open, with nothing handed back.
    if (!UpdateData(true)) return;
    // A name made only of spaces counts as missing, since Target() trims it to nothing. System
    // printers need no file name.
    if (m_printer == QvdPrintTarget::PdfPrinterName() && m_output.trimmed().isEmpty()) {
        fw::AfxMessageBox(kMsgNoOutputFile, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        GotoDlgCtrl(kIdOutputFile);
        return;
    }
    EndDialog(fw::IDOK);
}

void QvdPrintDialog::UpdateOutputControls() {
    // Reads the combo box and not m_printer, which still holds the earlier choice until the
    // controls are saved.
    const bool pdf = GetDlgItemText(kIdPrinter) == QvdPrintTarget::PdfPrinterName();
    EnableItem(kIdOutputFile, pdf);
    EnableItem(kIdBrowse, pdf);
}

void QvdPrintDialog::OnBrowse() {
    fw::FilePromptRequest request;
    request.open = false;
    request.initialPath = GetDlgItemText(kIdOutputFile);
    request.filter = fw::Str(kTextPdfFilter);
    const QString path = fw::PromptFileName(this, request);
    // An empty path means no file was chosen, and the name already in the field stays.
    if (!path.isEmpty()) SetDlgItemText(kIdOutputFile, path);
}

// The reverse of the constructor's conversion. It starts from m_options, so settings without a
// control pass through unchanged and the saved scan actions come along. A quantity of 0 becomes
// -1, and start row 3 becomes 2.
PrintOptions QvdPrintDialog::Options() const {
    PrintOptions options = m_options;
    options.quantity = m_quantity > 0 ? m_quantity : -1;
    options.copies = m_copies;
    options.startRow = m_startRow - 1;
    options.startColumn = m_startColumn - 1;
    options.rowsFirst = m_order == 0 ? 1 : 0;
    // A combo box without a selection can give -1, which becomes orientation 0.
    options.orientation = std::clamp(m_orientation, 0, 3);
    options.minReadableResolution = m_minResolution;
    return options;
}

QvdPrintTarget QvdPrintDialog::Target() const {
    QvdPrintTarget target = m_target;
    // With the same printer, its driver and settings are kept as they were given.
    if (m_printer != m_target.device) {
        target.device = m_printer;
        target.driver = QvdPrintTarget::DriverFor(m_printer);
        target.settings.reset(); // settings of another printer are not carried over
    }
    // Set for every printer, so a file name typed earlier survives a switch to a system printer.
    target.output = m_output.trimmed();
    return target;
}
