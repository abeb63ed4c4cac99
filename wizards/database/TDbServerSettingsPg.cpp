/*
 * Edits the place and login of a connection in one of two forms, a database server or an ODBC data
 * source. The form is fixed at construction and decides which fields exist, so the exchange, the
 * checks and the connection string all have to branch the same way. The values live in the public
 * members; once the controls exist, the getters refresh them from the fields and LoadFrom writes
 * them back. Leaving the page is refused while a required value is missing or the port is out of
 * range.
 */
#include "wizards/database/TDbServerSettingsPg.h"

#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/label/TDataSource.h"
#include "wizards/database/ConnectionStringParts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsServerPageCaption = 90417;
constexpr unsigned kIdsOdbcPageCaption = 90411;
constexpr unsigned kIdsHost = 90418;
constexpr unsigned kIdsPort = 90419;
constexpr unsigned kIdsDatabase = 90420;
constexpr unsigned kIdsUser = 90421;
constexpr unsigned kIdsPassword = 90422;
constexpr unsigned kIdsDsn = 90423;
constexpr unsigned kIdsServerFieldsMissing = 90432;
// Ports are 16-bit numbers, so this is the largest one.
constexpr int kMaxPort = 65535;
} // namespace

TDbServerSettingsPg::TDbServerSettingsPg(Form form, QString driver, int defaultPort)
    : TDbSettingsPageBase(IDD), form_(form), driver_(std::move(driver)) {
    // 5432 becomes the text "5432", and 0 leaves the port blank.
    if (defaultPort > 0) port = QString::number(defaultPort);
    SetCaption(fw::Str(form_ == Form::Server ? kIdsServerPageCaption : kIdsOdbcPageCaption));
}

void TDbServerSettingsPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // A field added to one form here also needs its line in the same branch of DoDataExchange and
    // GetConnectionString.
    if (form_ == Form::Server) {
        form->addRow(fw::Str(kIdsHost), AddControl<QLineEdit>(IDC_HOST));
        form->addRow(fw::Str(kIdsPort), AddControl<QLineEdit>(IDC_PORT));
        form->addRow(fw::Str(kIdsDatabase), AddControl<QLineEdit>(IDC_DATABASE));
    } else {
        form->addRow(fw::Str(kIdsDsn), AddControl<QLineEdit>(IDC_DSN));
    }
    form->addRow(fw::Str(kIdsUser), AddControl<QLineEdit>(IDC_USER));
    auto* secret = AddControl<QLineEdit>(IDC_PASSWORD);
    secret->setEchoMode(QLineEdit::Password);
    form->addRow(fw::Str(kIdsPassword), secret);
    layout->addLayout(form);
    layout->addStretch(1);
}

void TDbServerSettingsPg::DoDataExchange(fw::DataExchange& dx) {
    // Exchanges just the fields that CreateControls made for this form; the other form's members
    // keep their values.
    if (form_ == Form::Server) {
        fw::DDX_Text(dx, IDC_HOST, host);
        fw::DDX_Text(dx, IDC_PORT, port);
        fw::DDX_Text(dx, IDC_DATABASE, database);
    } else {
        fw::DDX_Text(dx, IDC_DSN, dsn);
    }
    fw::DDX_Text(dx, IDC_USER, user);
    fw::DDX_Text(dx, IDC_PASSWORD, password);
}

bool TDbServerSettingsPg::OnKillActive() {
    if (!TDbSettingsPageBase::OnKillActive()) return false;
    // The data source name is enough here, because an ODBC source can carry its own login.
    if (form_ == Form::Odbc) {
        if (!dsn.trimmed().isEmpty()) return true;
        fw::AfxMessageBox(kIdsServerFieldsMissing, fw::MB_ICONERROR);
        GotoDlgCtrl(IDC_DSN);
        return false;
    }
    // A blank password is let through, since a server may accept a login without one.
    if (host.trimmed().isEmpty() || database.trimmed().isEmpty() || user.trimmed().isEmpty()) {
        fw::AfxMessageBox(kIdsServerFieldsMissing, fw::MB_ICONERROR);
        // The cursor goes to the first missing field in page order: with host and user both blank,
        // it goes to the host.
        GotoDlgCtrl(host.trimmed().isEmpty() ? IDC_HOST : database.trimmed().isEmpty() ? IDC_DATABASE : IDC_USER);
        return false;
    }
    const std::optional<uint64_t> number = fw::ParseUnsigned(port);
    // A blank port is allowed. Otherwise it must be a number from 1 to 65535: "5432" passes, while
    // "0", "70000" and "abc" are refused. The value is compared at 64 bits, so a large number is
    // not cut down into the valid range first.
    if (!port.trimmed().isEmpty() && (!number || *number < 1 || *number > kMaxPort)) {
        fw::AfxMessageBox(kIdsServerFieldsMissing, fw::MB_ICONERROR);
        GotoDlgCtrl(IDC_PORT);
        return false;
    }
    return true;
}

QString TDbServerSettingsPg::GetConnectionString() {
    // Takes in what was typed since the last exchange; before the controls exist the members are
    // used as they are.
    if (IsCreated()) UpdateData(true);
    if (form_ == Form::Odbc)
        return JoinConnectionParts({{QStringLiteral("Driver"), driver_},
                                    {QStringLiteral("DSN"), dsn.trimmed()},
                                    {QStringLiteral("User"), user.trimmed()},
                                    {QStringLiteral("Password"), password}});
    // The password is the one typed value not trimmed, as spaces at its ends may belong to it.
    return JoinConnectionParts({{QStringLiteral("Driver"), driver_},
                                {QStringLiteral("Host"), host.trimmed()},
                                {QStringLiteral("Port"), port.trimmed()},
                                {QStringLiteral("Database"), database.trimmed()},
                                {QStringLiteral("User"), user.trimmed()},
                                {QStringLiteral("Password"), password}});
}

void TDbServerSettingsPg::LoadFrom(const QString& connectionString) {
    // Sets a member only when the string has its key, so the default port 5432 survives a string
    // without Port, while a key with an empty value clears the member. The alias is tried only if
    // the main key is absent: "Host=a;Server=b" gives a, and "Server=b" alone gives b.
    auto value = [&](const char* key, const char* alias, QString& member) {
        bool found = false;
        QString text = TDataSource::GetConnectionValue(connectionString, QLatin1String(key), &found);
        if (!found && alias) text = TDataSource::GetConnectionValue(connectionString, QLatin1String(alias), &found);
        if (found) member = text;
    };
    value("Host", "Server", host);
    value("Port", nullptr, port);
    value("Database", nullptr, database);
    // The keys of both forms are read whichever form is shown; a value of the other form stays out
    // of the fields and the connection string.
    value("DSN", nullptr, dsn);
    value("User", "UID", user);
    value("Password", "PWD", password);
    // Needed when the page is already built, or the next exchange would put the old field texts
    // back over the loaded values.
    if (IsCreated()) UpdateData(false);
}

QString TDbServerSettingsPg::SuggestedName() {
    if (IsCreated()) UpdateData(true);
    // Uses the value that tells connections of this form apart; it is empty while that field is
    // blank.
    return form_ == Form::Odbc ? dsn.trimmed() : database.trimmed();
}
