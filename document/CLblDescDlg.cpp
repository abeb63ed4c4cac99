/*
 * Builds the label description form and moves its texts between the controls and the public
 * members. CreateControls registers each control under its id, and DoDataExchange later finds the
 * controls by those ids, so it depends on CreateControls having run. The same exchange serves both
 * directions, with the DataExchange object telling which. Description and author pass straight
 * through, while both passwords take the detour of ExchangePassword, which must tell keeping,
 * replacing and removing apart.
 */
#include "document/CLblDescDlg.h"

#include "document/DocumentStringIds.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsRemovePassword = 91897;
}

CLblDescDlg::CLblDescDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CLblDescDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsLabelDescriptionCaption));
    auto* layout = new QVBoxLayout(this);

    auto* descriptionGroup = new QGroupBox(fw::Str(kIdsDescriptionGroup), this);
    auto* descriptionLayout = new QVBoxLayout(descriptionGroup);
    // A multi-line edit: Return starts a new line instead of closing the dialog.
    auto* description = AddControl<QPlainTextEdit>(IDC_DESCRIPTION, descriptionGroup);
    // Tab moves to the author field; by default this kind of edit would insert a tab character
    // into the description.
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
    const auto passwordRow = [this, passwordGroup, passwordLayout](unsigned label, QLineEdit* edit, int removeId) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto* remove = AddControl<QCheckBox>(removeId, fw::Str(kIdsRemovePassword), passwordGroup);
        row->addWidget(remove);
        // Ticking the box wipes typed text and blocks further typing, so the user sees that
        // removal wins. The edit is the connection's context object, so the handler goes away with
        // it.
        connect(remove, &QCheckBox::toggled, edit, [edit](bool removing) {
            edit->setEnabled(!removing);
            if (removing) edit->clear();
        });
        passwordLayout->addRow(fw::Str(label), row);
    };
    passwordRow(kIdsEditPasswordLabel, editPassword, IDC_REMOVE_EDIT_PASSWORD);
    passwordRow(kIdsPrintPasswordLabel, printPassword, IDC_REMOVE_PRINT_PASSWORD);
    layout->addWidget(passwordGroup);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CLblDescDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_DESCRIPTION, m_description);
    fw::DDX_Text(dx, IDC_AUTHOR, m_author);
    ExchangePassword(dx, IDC_EDIT_PASSWORD, IDC_REMOVE_EDIT_PASSWORD, m_editPassword);
    ExchangePassword(dx, IDC_PRINT_PASSWORD, IDC_REMOVE_PRINT_PASSWORD, m_printPassword);
}

void CLblDescDlg::ExchangePassword(fw::DataExchange& dx, int id, int removeId, QString& value) {
    auto* edit = Item<QLineEdit>(id);
    auto* remove = Item<QCheckBox>(removeId);
    // With either control missing the stored value stays as it was, in both directions.
    if (!edit || !remove) return;
    if (!dx.IsSaving()) {
        // Unticking a ticked box fires the toggled handler, which enables the edit again.
        remove->setChecked(false);
        remove->setEnabled(!value.isEmpty());
        edit->clear();
        edit->setPlaceholderText(value.isEmpty() ? QString() : fw::Str(kIdsPasswordKept));
        return;
    }
    // With "abc" stored, an empty edit leaves "abc", typing "xy" stores "xy", and a ticked box
    // stores an empty string whatever the edit holds.
    if (remove->isChecked())
        value.clear();
    else if (!edit->text().isEmpty())
        value = edit->text();
}
