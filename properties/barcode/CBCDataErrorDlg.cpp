/*
 * Turns the two codes of a failed bar-code data check into a modal question with a yes-or-no
 * result. CheckAndAsk runs the check and returns at once when it passes; otherwise FromCheck looks
 * up the two texts, and the dialog shows them under the data itself. The texts are handed over in
 * the constructor and reach the labels in OnInitDialog.
 */
#include "properties/barcode/CBCDataErrorDlg.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "qvd32/objects/CBarCode.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr unsigned kStrErrorMessageTitle = 90300;
constexpr unsigned kStrCorrect = 90301;
constexpr unsigned kStrIgnore = 90302;
} // namespace

CBCDataErrorDlg::CBCDataErrorDlg(const QString& data, const QString& message, const QString& hint, int errorCode,
                                 QWidget* parent)
    : fw::Dialog(IDD, parent), data_(data), message_(message), hint_(hint), errorCode_(errorCode) {
    setWindowTitle(fw::Str(kStrErrorMessageTitle));
}

// The codes are offsets into runs of text ids: error 2 with hint 3 gives texts 57473 and 57483.
// The caller owns the result; CheckAndAsk holds it in a unique_ptr.
CBCDataErrorDlg* CBCDataErrorDlg::FromCheck(const QString& data, int errorCode, int hintCode, QWidget* parent) {
    return new CBCDataErrorDlg(data, fw::Str(kFirstErrorText + unsigned(errorCode)),
                               fw::Str(kFirstHintText + unsigned(hintCode)), errorCode, parent);
}

void CBCDataErrorDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    for (int id : {IDC_DATA, IDC_MESSAGE, IDC_HINT}) {
        auto* text = AddControl<QLabel>(id);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        // Without this Qt could take data such as <b> for rich text and hide characters the user
        // has to see.
        text->setTextFormat(Qt::PlainText);
        layout->addWidget(text);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* correct = AddControl<QPushButton>(fw::IDOK, fw::Str(kStrCorrect));
    correct->setDefault(true);
    buttons->addWidget(correct);
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, fw::Str(kStrIgnore)));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

bool CBCDataErrorDlg::OnInitDialog() {
    SetDlgItemText(IDC_DATA, data_);
    SetDlgItemText(IDC_MESSAGE, message_);
    SetDlgItemText(IDC_HINT, hint_);
    return true;
}

bool CBCDataErrorDlg::CheckAndAsk(const CBarCode& barCode, const QString& text, QWidget* parent) {
    int error = 0;
    int hint = 0;
    if (barCode.CheckData(text, error, hint)) return true;
    std::unique_ptr<CBCDataErrorDlg> dialog(FromCheck(text, error, hint, parent));
    // Everything but IDOK, not just IDCANCEL, keeps the data.
    return dialog->DoModal() != fw::IDOK;
}
