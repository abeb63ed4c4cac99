/*
 * Shows a single masked entry with OK and Cancel and exchanges its text with m_password, which the
 * caller reads after the dialog ends. CreateControls registers the edit under the id that
 * DoDataExchange uses, so the two must agree. The destructor overwrites and empties the member, so
 * the caller has to use the entry while the dialog object still exists.
 */
#include "document/CPasswordDlg.h"

#include "document/DocumentStringIds.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPasswordDlg::CPasswordDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

CPasswordDlg::~CPasswordDlg() {
    // The entry is not kept in memory longer than the dialog.
    m_password.fill(QChar(0));
    m_password.clear();
}

void CPasswordDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsEnterPasswordCaption));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(fw::Str(kIdsPasswordLabel), this));
    auto* edit = AddControl<QLineEdit>(IDC_PASSWORD, this);
    edit->setEchoMode(QLineEdit::Password);
    row->addWidget(edit, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CPasswordDlg::DoDataExchange(fw::DataExchange& dx) {
    // One call covers both directions, so a value set in m_password beforehand would appear masked
    // in the edit.
    fw::DDX_Text(dx, IDC_PASSWORD, m_password);
}
