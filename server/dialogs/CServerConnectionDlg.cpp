/*
 * Asks for the server address, login and service in one dialog that serves two occasions: changing
 * the settings, and correcting them after a failed connection. The status message given to the
 * constructor decides which one it is. CreateControls builds the fields, and DoDataExchange
 * carries the values between them and the members in both directions.
 */
#include "server/dialogs/CServerConnectionDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "server/dialogs/ServerDialogStringIds.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CServerConnectionDlg::CServerConnectionDlg(QString statusMessage, QWidget* parent)
    : fw::Dialog(IDD, parent), statusMessage_(std::move(statusMessage)) {}

void CServerConnectionDlg::CreateControls() {
    // An empty message means the dialog was opened for settings; any other text selects the
    // failure caption and is shown above the form.
    setWindowTitle(fw::Str(statusMessage_.isEmpty() ? kIdsConnectionSettingsCaption : kIdsConnectionFailureCaption));
    resize(460, 260);
    auto* layout = new QVBoxLayout(this);
    auto* status = AddControl<QLabel>(IDC_STATUS, statusMessage_, this);
    status->setWordWrap(true);
    // Hiding the empty label keeps it from leaving a gap above the fields.
    status->setVisible(!statusMessage_.isEmpty());
    layout->addWidget(status);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(fw::Str(kIdsConnectionServer), AddControl<QLineEdit>(IDC_SERVER, this));
    form->addRow(fw::Str(kIdsConnectionUser), AddControl<QLineEdit>(IDC_USER, this));
    auto* passwordEdit = AddControl<QLineEdit>(IDC_PASSWORD, this);
    // Shows dots or similar marks in place of the typed characters; the exchange still gets the
    // real text.
    passwordEdit->setEchoMode(QLineEdit::Password);
    form->addRow(fw::Str(kIdsConnectionPassword), passwordEdit);
    form->addRow(fw::Str(kIdsConnectionGroupType), AddControl<QLineEdit>(IDC_GROUP_TYPE, this));
    form->addRow(fw::Str(kIdsConnectionService), AddControl<QLineEdit>(IDC_SERVICE, this));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void CServerConnectionDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_SERVER, server);
    fw::DDX_Text(dx, IDC_USER, userName);
    fw::DDX_Text(dx, IDC_PASSWORD, password);
    // A group type that is no number counts as 0, as in a connection string.
    QString group = QString::number(groupTypeId);
    // The exchange goes through a local text because the member is a number. On loading, a
    // groupTypeId of 7 is put in the field as "7"; on saving, group receives what was typed.
    fw::DDX_Text(dx, IDC_GROUP_TYPE, group);
    // Only when saving does group hold the user's text. Blanks around the number are dropped, so "
    // 12 " gives 12, and an empty field gives 0.
    if (dx.IsSaving()) groupTypeId = group.trimmed().toInt();
    fw::DDX_Text(dx, IDC_SERVICE, serviceName);
}
