#include "document/CLblDescDlg.h"

#include "document/DocumentStringIds.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLblDescDlg::CLblDescDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CLblDescDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsLabelDescriptionCaption));
    auto* layout = new QVBoxLayout(this);

    auto* descriptionGroup = new QGroupBox(fw::Str(kIdsDescriptionGroup), this);
    auto* descriptionLayout = new QVBoxLayout(descriptionGroup);
    // A multi-line edit: Return starts a new line instead of closing the dialog.
    auto* description = AddControl<QPlainTextEdit>(IDC_DESCRIPTION, descriptionGroup);
    description->setTabChangesFocus(true);
    descriptionLayout->addWidget(description);
    layout->addWidget(descriptionGroup);

    auto* authorGroup = new QGroupBox(fw::Str(kIdsAuthorGroup), this);
    auto* authorLayout = new QVBoxLayout(authorGroup);
    authorLayout->addWidget(AddControl<QLineEdit>(IDC_AUTHOR, authorGroup));
    layout->addWidget(authorGroup);

    auto* passwordGroup = new QGroupBox(fw::Str(kIdsPasswordsGroup), this);
    auto* passwordLayout = new QFormLayout(passwordGroup);
    auto* editPassword = AddControl<QLineEdit>(IDC_EDIT_PASSWORD, passwordGroup);
    editPassword->setEchoMode(QLineEdit::Password);
    auto* printPassword = AddControl<QLineEdit>(IDC_PRINT_PASSWORD, passwordGroup);
    printPassword->setEchoMode(QLineEdit::Password);
    passwordLayout->addRow(fw::Str(kIdsEditPasswordLabel), editPassword);
    passwordLayout->addRow(fw::Str(kIdsPrintPasswordLabel), printPassword);
    layout->addWidget(passwordGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CLblDescDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_DESCRIPTION, m_description);
    fw::DDX_Text(dx, IDC_AUTHOR, m_author);
    ExchangePassword(dx, IDC_EDIT_PASSWORD, m_editPassword);
    ExchangePassword(dx, IDC_PRINT_PASSWORD, m_printPassword);
}

void CLblDescDlg::ExchangePassword(fw::DataExchange& dx, int id, QString& value) {
    auto* edit = Item<QLineEdit>(id);
    if (!edit) return;
    if (!dx.IsSaving()) {
        edit->clear();
        edit->setPlaceholderText(value.isEmpty() ? QString() : fw::Str(kIdsPasswordKept));
        return;
    }
    if (!edit->text().isEmpty()) value = edit->text();
}
