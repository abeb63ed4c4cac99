/*
 * Asks for a new value of one label object and writes it to that object's data source. SetObject
 * has to come first: OnInitDialog fills the controls from the three borrowed pointers, and a bar
 * code also gets its symbology name and a hint about its characters. The value is then stored in
 * one of two ways: OnOK takes the typed text, for a bar code only after CheckData accepts it, and
 * OnAcceptDefault takes the source's own current data. The pointers must stay valid while the
 * dialog is open.
 */
#include "datasources/CUpdateFileConstDlg.h"

#include "framework/core/strings.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CCode93.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CFIM.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CPostnet.h"
#include "qvd32/objects/CUPC.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr unsigned kIdsDataHint = 57480; // + the check's hint code
constexpr unsigned kIdsUpdateFileConstCaption = 63110;
constexpr unsigned kIdsFieldName = 63111;
constexpr unsigned kIdsBarcodeTypeStatic = 63112;
constexpr unsigned kIdsBarcodeType = 63113;
constexpr unsigned kIdsFieldValue = 63114;
constexpr unsigned kIdsAcceptDefault = 63115;
constexpr unsigned kIdsEnterText = 63116;
// A text no symbology accepts in full, so that the check reports the symbology's hint.
const QString kProbeText = QStringLiteral("hEh");

// The first match wins, so a symbology derived from a listed one has to stand above its base, or
// it would be shown under the base's name. A type not listed gives 0, which OnInitDialog shows as
// an empty name.
unsigned SymbologyNameId(const CBarCode& code) {
    // Tested in this order: some symbologies derive from others.
    if (dynamic_cast<const CCode39*>(&code)) return 57427;
    if (dynamic_cast<const CCode128*>(&code)) return 57428;
    if (dynamic_cast<const CUPC*>(&code)) return 57429;
    if (dynamic_cast<const CEAN*>(&code)) return 57430;
    if (dynamic_cast<const BC2Of5*>(&code)) return 57431;
    if (dynamic_cast<const CCodabar*>(&code)) return 57432;
    if (dynamic_cast<const CMSI*>(&code)) return 57433;
    if (dynamic_cast<const CCode11*>(&code)) return 57434;
    if (dynamic_cast<const CCode93*>(&code)) return 57435;
    if (dynamic_cast<const CPostnet*>(&code)) return 57436;
    if (dynamic_cast<const CFIM*>(&code)) return 57437;
    if (dynamic_cast<const CPDF*>(&code)) return 57438;
    if (dynamic_cast<const CMaxiCode*>(&code)) return 57439;
    if (dynamic_cast<const CDataMatrix*>(&code)) return 61191;
    if (dynamic_cast<const CAztec*>(&code)) return 61204;
    return 0;
}

} // namespace

CUpdateFileConstDlg::CUpdateFileConstDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

// Without an object or a label there is no data source; the dialog can still open, with an empty
// value, and stores nothing.
void CUpdateFileConstDlg::SetObject(CLabelObj* object, CQVDLabel* label) {
    object_ = object;
    label_ = label;
    dataSource_ = object && label ? label->GetDataSource(object) : nullptr;
}

void CUpdateFileConstDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsUpdateFileConstCaption));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(fw::Str(kIdsFieldName), AddControl<QLabel>(IDC_FIELD_NAME));
    form->addRow(AddControl<QLabel>(IDC_BARCODE_TYPE_LABEL, fw::Str(kIdsBarcodeTypeStatic)),
                 AddControl<QLabel>(IDC_BARCODE_TYPE));
    layout->addLayout(form);
    layout->addWidget(new QLabel(fw::Str(kIdsFieldValue), this));
    auto* value = AddControl<QPlainTextEdit>(IDC_VALUE);
    // A plain text edit would otherwise take the Tab key as text and keep the focus.
    value->setTabChangesFocus(true);
    layout->addWidget(value);
    auto* hint = AddControl<QLabel>(IDC_HINT);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    // The action role neither accepts nor rejects the dialog, so this button works only through
    // the OnClicked handler below.
    QPushButton* acceptDefault = buttons->addButton(fw::Str(kIdsAcceptDefault), QDialogButtonBox::ActionRole);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setVisible(false); // Escape still closes the dialog without storing anything
    RegisterControl(fw::IDOK, ok);
    RegisterControl(IDC_ACCEPT_DEFAULT, acceptDefault);
    RegisterControl(fw::IDCANCEL, cancel);
    layout->addWidget(buttons);
    OnClicked(IDC_ACCEPT_DEFAULT, [this] { OnAcceptDefault(); });
}

bool CUpdateFileConstDlg::OnInitDialog() {
    SetDlgItemText(IDC_FIELD_NAME, label_ && object_ ? label_->GetFieldName(object_) : QString());
    SetDlgItemText(IDC_VALUE, dataSource_ ? dataSource_->GetCurrentData() : QString());
    // The cast also gives null when no object is set, so that case takes the plain-text branch.
    if (const auto* code = dynamic_cast<const CBarCode*>(object_)) {
        ShowItem(IDC_BARCODE_TYPE_LABEL, true);
        ShowItem(IDC_BARCODE_TYPE, true);
        SetDlgItemText(IDC_BARCODE_TYPE_LABEL, fw::Str(kIdsBarcodeType));
        const unsigned nameId = SymbologyNameId(*code);
        SetDlgItemText(IDC_BARCODE_TYPE, nameId ? fw::Str(nameId) : QString());
        int error = 0, hint = 0;
        // Called only for the hint it fills in; the verdict on the probe is ignored. A hint code
        // of 3, say, selects string 57480 + 3 = 57483.
        code->CheckData(kProbeText, error, hint);
        SetDlgItemText(IDC_HINT, fw::Str(kIdsDataHint + unsigned(hint)));
    } else {
        ShowItem(IDC_BARCODE_TYPE_LABEL, false);
        ShowItem(IDC_BARCODE_TYPE, false);
        SetDlgItemText(IDC_HINT, fw::Str(kIdsEnterText));
    }
    return true;
}

// Checks before storing: a rejected bar code value returns from inside the block, so SetData below
// is not reached. The texts of other objects are stored unchecked.
void CUpdateFileConstDlg::OnOK() {
    const QString text = GetDlgItemText(IDC_VALUE);
    if (const auto* code = dynamic_cast<const CBarCode*>(object_)) {
        int error = 0, hint = 0;
        if (!code->CheckData(text, error, hint)) {
            // "Correct" keeps this dialog open on the value; "Ignore" closes it without storing anything.
            std::unique_ptr<CBCDataErrorDlg> check(CBCDataErrorDlg::FromCheck(text, error, hint, this));
            if (check->DoModal() != fw::IDOK) EndDialog(fw::IDCANCEL);
            return;
        }
    }
    if (dataSource_) dataSource_->SetData(text, false);
    EndDialog(fw::IDOK);
}

// Takes the value from the source rather than the edit box, so text typed before the click is
// dropped, and CheckData is not run.
void CUpdateFileConstDlg::OnAcceptDefault() {
    if (dataSource_) dataSource_->SetData(dataSource_->GetCurrentData(), false);
    EndDialog(fw::IDOK);
}
