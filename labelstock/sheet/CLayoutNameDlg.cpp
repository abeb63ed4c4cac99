/*
 * Shows one name edit with OK and Cancel. Each change of the text runs OnNameChange, which brings
 * it into `name` through the data exchange and then switches the OK button.
 */
#include "labelstock/sheet/CLayoutNameDlg.h"

#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "labelstock/files/TLayoutFile.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CLayoutNameDlg::CLayoutNameDlg(QWidget* parent) : fw::Dialog(kTemplateId, parent) {
    setWindowTitle(tr("Enter Layout Name"));
}

void CLayoutNameDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Label Layout:  "), this));
    row->addWidget(AddControl<QLineEdit>(IDC_NAME));
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    layout->addLayout(buttons);
    OnNotify(IDC_NAME, fw::Notify::Change, [this] { OnNameChange(); });
}

bool CLayoutNameDlg::OnInitDialog() {
    // Sets the OK button for the starting text, before the first edit has sent a change.
    OnNameChange();
    return false;
}

void CLayoutNameDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_NAME, name);
    // The same limit as a library record's name field; a longer name would be cut when stored.
    fw::DDV_MaxChars(dx, name, TLayoutFile::kMaxNameLength);
}

void CLayoutNameDlg::OnNameChange() {
    UpdateData(true);
    // The test reads the edit itself, so the button follows the text on screen whatever the
    // exchange above returned.
    EnableItem(fw::IDOK, !GetDlgItemText(IDC_NAME).isEmpty());
}
