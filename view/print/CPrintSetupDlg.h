#pragma once
// "Print Setup": the printer (the system's printers and the PDF file printer), its paper, the output file
// of the PDF file printer, and the label's print orientation in quarter turns. The document's Print Setup
// command runs it through CQuorviID32Doc::DoPrintDialog.

#include "document/DocPrinterSettings.h"
#include "framework/ui/dialogs/dialog.h"

class QComboBox;
class QLabel;

class CPrintSetupDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1539;
    static constexpr int IDC_PRINTER = 1136;
    static constexpr int IDC_PAPER = 1137;
    static constexpr int IDC_OUTPUT = 1152;
    // The orientation radios, in the order of their values 0 (0°), 1 (90°), 2 (180°), 3 (270°).
    static constexpr int IDC_PORTRAIT = 1002;
    static constexpr int IDC_LANDSCAPE = 1003;
    static constexpr int IDC_ROTATED_PORTRAIT = 1000;
    static constexpr int IDC_ROTATED_LANDSCAPE = 1001;

    explicit CPrintSetupDlg(QWidget* parent = nullptr);

    // Set before DoModal and read after OK; a value outside 0 to 3 becomes 0.
    int orientation = 0;
    // The printer the dialog starts from; after OK the chosen one (names chosen here are not the default's
    // unless the default printer was kept).
    DocPrintDialogData data;

    // The printer name of the combo's selection.
    QString SelectedPrinter() const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnPrinterChanged();
    void FillPapers(const QString& printer);

    QComboBox* printers_ = nullptr;
    QComboBox* papers_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* type_ = nullptr;
    QLabel* where_ = nullptr;
    QLabel* comment_ = nullptr;
};
