/*
 * Turns a scan result into numbers on screen. A derived dialog builds the grid first, which
 * registers the count controls, and then calls ShowCounts, which tallies the result afresh and
 * overwrites what those controls held.
 */
#include "view/print/ScanCountsDialog.h"

#include "framework/core/strings.h"
#include "qvd32/run/ScanError.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "view/print/CPrintSummaryCombo.h"
#include "view/print/PrintStringIds.h"
#include "view/print/TPrintSummary.h"

#include <QGridLayout>
#include <QLabel>

ScanResultCounts ScanResultCounts::Of(const ScanLabelInfo* info) {
    ScanResultCounts counts;
    if (!info) return counts;
    for (int page = 0; page < info->GetNumPages(); ++page) {
        for (const ScanError* error : info->GetErrors(page)) {
            const int code = error->GetErrCode();
            // Codes outside 0 to 7 have no row: errors with the codes 2, 2 and 9 give byCode[2] =
            // 2 and a total of 3.
            if (code >= 0 && code < int(counts.byCode.size())) ++counts.byCode[size_t(code)];
            ++counts.total;
        }
    }
    return counts;
}

ScanCountsDialog::ScanCountsDialog(unsigned templateId, TPrintSummary* summary, QWidget* parent)
    : fw::Dialog(templateId, parent), summary_(summary) {}

// The labels belong to the dialog, but the grid is returned without a parent; the caller must add
// it to its layout, which takes it over.
QGridLayout* ScanCountsDialog::CreateCountGrid(const std::array<CPrintSummaryCombo*, 8>* combos) {
    auto* grid = new QGridLayout;
    for (int code = 0; code < 8; ++code) {
        grid->addWidget(new QLabel(fw::Str(kIdsScanNameFirst + unsigned(code)), this), code, 0);
        auto* count = AddControl<QLabel>(kCountIds[size_t(code)], QStringLiteral("0"), this);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(count, code, 1);
        if (combos) grid->addWidget((*combos)[size_t(code)], code, 2);
    }
    grid->addWidget(new QLabel(fw::Str(kIdsScanTotal), this), 8, 0);
    auto* total = AddControl<QLabel>(IDC_TOTAL, QStringLiteral("0"), this);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(total, 8, 1);
    return grid;
}

void ScanCountsDialog::ShowCounts(const ScanLabelInfo* info) {
    const ScanResultCounts counts = ScanResultCounts::Of(info);
    for (size_t code = 0; code < counts.byCode.size(); ++code)
        SetDlgItemInt(kCountIds[code], counts.byCode[code], false);
    SetDlgItemInt(IDC_TOTAL, counts.total, true);
}

void ScanCountsDialog::OnView() {
    // Without a report writer the click does nothing.
    if (summary_) summary_->Show();
}
