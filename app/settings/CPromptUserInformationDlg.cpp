/*
 * Collects the three texts into public members, which the caller reads after DoModal has returned
 * IDOK. OnOK first copies the controls into the members through UpdateData and DoDataExchange,
 * then tests the members, so the tests see what was just typed. A failed test shows a message,
 * puts the focus on the field concerned and leaves the dialog open.
 */
#include "app/settings/CPromptUserInformationDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kCaption = 39980;
constexpr unsigned kExplanation = 39981;
constexpr unsigned kEnterName = 39982;
constexpr unsigned kEnterInitials = 39983;
constexpr unsigned kMustEnter = 39984;
constexpr unsigned kNameLabel = 39985;
constexpr unsigned kInitialsLabel = 39986;
constexpr unsigned kEmailLabel = 39987;
// InitMarkupUser keeps to the same length when it derives initials from a login name: "marketing"
// gives "MAR".
constexpr int kMaxInitials = 3;

} // namespace

CPromptUserInformationDlg::CPromptUserInformationDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CPromptUserInformationDlg::CreateControls() {
    setWindowTitle(fw::Str(kCaption));
    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(fw::Str(kExplanation), this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* form = new QFormLayout;
    form->addRow(fw::Str(kNameLabel), AddControl<QLineEdit>(IDC_NAME, this));
    form->addRow(fw::Str(kInitialsLabel), AddControl<QLineEdit>(IDC_INITIALS, this));
    form->addRow(fw::Str(kEmailLabel), AddControl<QLineEdit>(IDC_EMAIL, this));
    layout->addLayout(form);
    // There is no Cancel button; OnCancel answers the other ways of closing the dialog.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    layout->addWidget(buttons);
}

void CPromptUserInformationDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_NAME, name);
    fw::DDX_Text(dx, IDC_INITIALS, initials);
    // The length check follows the transfer of the initials, so that it tests the new text and not
    // the member's earlier value.
    fw::DDV_MaxChars(dx, initials, kMaxInitials);
    fw::DDX_Text(dx, IDC_EMAIL, email);
}

void CPromptUserInformationDlg::OnOK() {
    // Initials longer than allowed were refused with the framework's message; the dialog stays open.
    if (!UpdateData(true)) return;
    if (name.isEmpty()) {
        fw::AfxMessageBox(kEnterName);
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    if (initials.isEmpty()) {
        fw::AfxMessageBox(kEnterInitials);
        GotoDlgCtrl(IDC_INITIALS);
        return;
    }
    // The e-mail is not tested, so a caller must accept an empty one.
    EndDialog(fw::IDOK);
}

void CPromptUserInformationDlg::OnCancel() {
    fw::AfxMessageBox(kMustEnter); // the dialog is left only through OK
}
