/*
 * Lets the user scan a number of labels and pick an action for each problem code. Init must run
 * first, as it supplies the options copy, device, label and report writer that the rest works on.
 * The combos are loaded from the options when the dialog opens and stored back by the data
 * exchange. Begin runs that exchange, scans, then passes the result to the counts and the report.
 */
#include "view/print/CScanDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "view/print/CPrintSummaryCombo.h"
#include "view/print/PrintStringIds.h"
#include "view/print/TPrintSummary.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

CScanDlg::CScanDlg(QWidget* parent) : ScanCountsDialog(IDD, nullptr, parent) {}

void CScanDlg::Init(const RefDevice* reference, const PrintOptions& source, CQVDLabel* label, int count,
                    TPrintSummary* summary) {
    options = source;
    reference_ = reference;
    label_ = label;
    summary_ = summary;
    labelCount = count;
}

void CScanDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsScanCaption));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(fw::Str(kIdsScanExplanation), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* form = new QFormLayout;
    form->addRow(fw::Str(kIdsScanLabelCount), AddControl<QLineEdit>(IDC_LABEL_COUNT, this));
    layout->addLayout(form);
    // The array is stored backwards, so combos[0] belongs to code 7 and combos[7] to code 0;
    // ComboOf hides this.
    for (int code = 7; code >= 0; --code)
        combos[size_t(7 - code)] = AddControl<CPrintSummaryCombo>(kComboIds[size_t(code)], this);
    // The grid indexes its combos by code, so they are put in ascending order before it is built.
    std::array<CPrintSummaryCombo*, 8> byCode{};
    for (int code = 0; code < 8; ++code)
        byCode[size_t(code)] = ComboOf(code);
    layout->addLayout(CreateCountGrid(&byCode));
    auto* buttons = new QDialogButtonBox(this);
    RegisterControl(IDC_BEGIN, buttons->addButton(fw::Str(kIdsScanBegin), QDialogButtonBox::ActionRole));
    RegisterControl(IDC_VIEW, buttons->addButton(fw::Str(kIdsScanView), QDialogButtonBox::ActionRole));
    RegisterControl(fw::IDOK, buttons->addButton(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->addButton(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
    OnClicked(IDC_BEGIN, [this] { OnBegin(); });
    OnClicked(IDC_VIEW, [this] { OnView(); });
}

bool CScanDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // Loaded here because DoDataExchange touches the combos only when saving.
    for (int code = 0; code < 8; ++code)
        ComboOf(code)->SetValue(options.actions[size_t(code)]);
    return true;
}

void CScanDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_LABEL_COUNT, labelCount);
    fw::DDV_MinMaxInt(dx, labelCount, 1, kMaxLabelCount);
    if (dx.IsSaving()) {
        for (int code = 0; code < 8; ++code)
            options.actions[size_t(code)] = ComboOf(code)->GetValue();
    }
}

void CScanDlg::OnBegin() {
    if (!UpdateData(true)) return;
    // Checked after the exchange, so the entries are stored even when there is nothing to scan
    // with.
    if (!label_ || !reference_) return;
    std::unique_ptr<ScanLabelInfo> result;
    // The options only point at the local result; Scan can hand its result over through this
    // pointer.
    options.scanResult = &result;
    options.quantity = labelCount;
    options.scanStart = 0;
    label_->Scan(options, *reference_, false);
    // The options outlive this call and are given out by GetOptions, so they must not keep a
    // pointer to the local result.
    options.scanResult = nullptr;
    // Without a result this sets the counts to zero, while the report keeps its earlier content.
    ShowCounts(result.get());
    if (summary_ && result) summary_->Write(result.get(), label_);
}
