#pragma once
// The print module's Print dialog: the printer (the system's CUPS printers and the PDF file printer, with
// the PDF file's name), how many labels and copies of each, the first row and column on the first page,
// the order in which cells fill, the print orientation, and what the scan does with labels that have a
// problem of each kind. OK hands the choices back; Cancel changes nothing.

#include "qvdaxprint/QvdPrintTarget.h"

#include "framework/ui/controls/value_combo.h"
#include "framework/ui/dialogs/dialog.h"
#include "qvd32/run/PrintOptions.h"

#include <QSize>
#include <QString>

#include <array>

class CQVDLabel;

class QvdPrintDialog : public fw::Dialog {
    Q_OBJECT
public:
    QvdPrintDialog(const CQVDLabel& label, const PrintOptions& options, const QvdPrintTarget& target,
                   QWidget* parent = nullptr);

    // The options and the printer as chosen (valid after OK).
    PrintOptions Options() const;
    QvdPrintTarget Target() const;

    // The printers offered: the system's, then the PDF file printer.
    static QStringList PrinterNames();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void UpdateOutputControls();
    void OnBrowse();

    PrintOptions m_options;
    QvdPrintTarget m_target;
    QSize m_grid; // labels across and down

    QString m_printer;
    QString m_output;
    int m_quantity = 0; // 0: the run's own end (a page of labels, or all the data)
    int m_copies = 1;
    int m_startRow = 1; // 1-based as the user counts
    int m_startColumn = 1;
    int m_order = 0; // 0 rows first, 1 columns first
    int m_orientation = 0;
    double m_minResolution = 10;
    std::array<fw::ValueCombo<int>*, kScanCodeCount> m_actions{};
};
