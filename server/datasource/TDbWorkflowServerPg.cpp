/*
 * Lets the user enter a server login and turns it to and from a connection string. The public
 * members hold the values and DoDataExchange ties them to the controls, so a caller can fill the
 * page before its controls exist. For that reason the methods called from outside ask IsCreated()
 * before they move data with UpdateData. LoadFrom takes a string apart into the members, and
 * GetConnectionString joins them again under the same keys, with the driver name in front.
 */
#include "server/datasource/TDbWorkflowServerPg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/label/TDataSource.h"
#include "server/dialogs/ServerDialogStringIds.h"
#include "wizards/database/ConnectionStringParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsWorkflowServerPageCaption = 92202;
constexpr unsigned kIdsKeepAsWorkflowLogin = 92203;
constexpr unsigned kIdsWorkflowServerFieldsMissing = 92204;
} // namespace

TDbWorkflowServerPg::TDbWorkflowServerPg(QString driver) : TDbSettingsPageBase(IDD), driver_(std::move(driver)) {
    SetCaption(fw::Str(kIdsWorkflowServerPageCaption));
}

void TDbWorkflowServerPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* status = AddControl<QLabel>(IDC_STATUS, status_);
    status->setWordWrap(true);
    status->setStyleSheet(QStringLiteral("font-weight: bold"));
    // An empty status is hidden so that it takes no room above the form. A text given to
    // ShowStatus before the controls existed is already in status_ and appears from the start.
    status->setVisible(!status_.isEmpty());
    layout->addWidget(status);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(fw::Str(kIdsConnectionServer), AddControl<QLineEdit>(IDC_SERVER));
    form->addRow(fw::Str(kIdsConnectionUser), AddControl<QLineEdit>(IDC_USER));
    auto* secret = AddControl<QLineEdit>(IDC_PASSWORD);
    secret->setEchoMode(QLineEdit::Password);
    form->addRow(fw::Str(kIdsConnectionPassword), secret);
    form->addRow(fw::Str(kIdsConnectionGroupType), AddControl<QLineEdit>(IDC_GROUP_TYPE));
    form->addRow(fw::Str(kIdsConnectionService), AddControl<QLineEdit>(IDC_SERVICE));
    layout->addLayout(form);
    layout->addWidget(AddControl<QCheckBox>(IDC_SAVE_WORKFLOW, fw::Str(kIdsKeepAsWorkflowLogin)));
    // FixSaveWorkflowSettings may have been called before this box existed, when it could only set
    // the flags; the disabling is made up for here.
    EnableItem(IDC_SAVE_WORKFLOW, !saveFixed_);
    layout->addStretch(1);
}

void TDbWorkflowServerPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_SERVER, server);
    fw::DDX_Text(dx, IDC_USER, userName);
    fw::DDX_Text(dx, IDC_PASSWORD, password);
    fw::DDX_Text(dx, IDC_GROUP_TYPE, groupTypeId);
    fw::DDX_Text(dx, IDC_SERVICE, serviceName);
    fw::DDX_Check(dx, IDC_SAVE_WORKFLOW, saveWorkflow);
}

bool TDbWorkflowServerPg::OnKillActive() {
    if (!TDbSettingsPageBase::OnKillActive()) return false;
    // A server connection is known by its group type and service: without them the label would not take
    // it for one.
    const int missing = server.trimmed().isEmpty()        ? IDC_SERVER
                        : userName.trimmed().isEmpty()    ? IDC_USER
                        : groupTypeId.trimmed().isEmpty() ? IDC_GROUP_TYPE
                        : serviceName.trimmed().isEmpty() ? IDC_SERVICE
                                                          : 0;
    // Zero can stand for "nothing missing" because the control ids start at 1001. The password is
    // not tested, so a login without one passes. When several fields are blank the first in form
    // order wins: with user name and service both empty, missing is IDC_USER.
    if (missing == 0) return true;
    fw::AfxMessageBox(kIdsWorkflowServerFieldsMissing, fw::MB_ICONERROR);
    GotoDlgCtrl(missing);
    return false;
}

QString TDbWorkflowServerPg::GetConnectionString() {
    // Fetches what is typed at the moment; before the controls exist the members are already the
    // current values.
    if (IsCreated()) UpdateData(true);
    // The password goes in exactly as typed, since blanks may belong to it, while the other typed
    // fields lose theirs at both ends.
    return JoinConnectionParts({{QStringLiteral("Driver"), driver_},
                                {QStringLiteral("Server"), server.trimmed()},
                                {QStringLiteral("UID"), userName.trimmed()},
                                {QStringLiteral("PWD"), password},
                                {QStringLiteral("GroupTypeId"), groupTypeId.trimmed()},
                                {QStringLiteral("Service"), serviceName.trimmed()}});
}

void TDbWorkflowServerPg::LoadFrom(const QString& connectionString) {
    // Writes a member only when its key is found. A string with just Server and Service therefore
    // changes those two and leaves the login that MakePage took from the preferences.
    auto value = [&](const char* key, QString& member) {
        bool found = false;
        const QString text = TDataSource::GetConnectionValue(connectionString, QLatin1String(key), &found);
        if (found) member = text;
    };
    value("Server", server);
    value("UID", userName);
    value("PWD", password);
    value("GroupTypeId", groupTypeId);
    value("Service", serviceName);
    if (IsCreated()) UpdateData(false);
}

QString TDbWorkflowServerPg::SuggestedName() {
    if (IsCreated()) UpdateData(true);
    return serviceName.trimmed();
}

bool TDbWorkflowServerPg::IsSaveWorkflowSettings() {
    if (IsCreated()) UpdateData(true);
    return saveWorkflow != 0;
}

void TDbWorkflowServerPg::FixSaveWorkflowSettings() {
    // Kept as a flag because the box may not exist yet; CreateControls reads it later.
    saveFixed_ = true;
    saveWorkflow = 1;
    if (!IsCreated()) return;
    UpdateData(false);
    EnableItem(IDC_SAVE_WORKFLOW, false);
}

void TDbWorkflowServerPg::ShowStatus(const QString& text) {
    // Stored before the early return, so that a status set on a page without controls is not lost.
    status_ = text;
    if (!IsCreated()) return;
    SetDlgItemText(IDC_STATUS, text);
    if (QWidget* status = GetDlgItem(IDC_STATUS)) status->setVisible(!text.isEmpty());
}
