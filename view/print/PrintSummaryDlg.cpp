/*
 * Shows the counts of a scan result that already exists when the dialog is built, so they are
 * filled in on opening and no scan is started here. The scan result must live until then, and the
 * report writer as long as View can be clicked.
 */
#include "view/print/PrintSummaryDlg.h"

#include "framework/core/strings.h"
#include "view/print/PrintStringIds.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PrintSummaryDlg::PrintSummaryDlg(const ScanLabelInfo* info, TPrintSummary* summary, QWidget* parent)
    : ScanCountsDialog(IDD, summary, parent), info_(info) {}

void PrintSummaryDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsPrintSummaryCaption));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(fw::Str(kIdsPrintSummaryExplanation), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    // No combos are passed, so the grid has just names and counts.
    layout->addLayout(CreateCountGrid());
    auto* buttons = new QDialogButtonBox(this);
    RegisterControl(fw::IDOK, buttons->addButton(QDialogButtonBox::Ok));
    RegisterControl(IDC_VIEW, buttons->addButton(fw::Str(kIdsScanView), QDialogButtonBox::ActionRole));
    layout->addWidget(buttons);
    OnClicked(IDC_VIEW, [this] { OnView(); });
}

bool PrintSummaryDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // A null result shows as zeros.
    ShowCounts(info_);
    return true;
}
