/*
 * Splits a connection string into two profile entries, the string without its secrets and the
 * sealed password, and joins them again on loading. The entries belong together, so Save updates
 * both each time.
 */
#include "wizards/database/TDbLastSettings.h"

#include "framework/ui/profile.h"
#include "framework/ui/protect.h"
#include "qvd32/label/TDataSource.h"
#include "wizards/database/ConnectionStringParts.h"

namespace {
const QString kConnectionEntry = QStringLiteral("ConnectionString");
const QString kPasswordEntry = QStringLiteral("Password");

// PWD is asked only when there is no Password key at all; a Password that is present but empty
// counts as the answer.
QString PasswordOf(const QString& connectionString) {
    bool found = false;
    const QString password = TDataSource::GetConnectionValue(connectionString, QStringLiteral("Password"), &found);
    return found ? password : TDataSource::GetConnectionValue(connectionString, QStringLiteral("PWD"));
}
} // namespace

void TDbLastSettings::Save(const QString& section, const QString& connectionString) {
    fw::Profile profile;
    profile.WriteString(section, kConnectionEntry, TDataSource::WithoutSecrets(connectionString));
    const QString password = PasswordOf(connectionString);
    // No key for the protection: the password is not kept at all rather than kept in clear.
    const QString sealed = password.isEmpty() ? QString() : fw::ProtectText(password);
    // The old entry must go, or Load would join an earlier password to the new settings.
    if (sealed.isEmpty())
        profile.Remove(section, kPasswordEntry);
    else
        profile.WriteString(section, kPasswordEntry, sealed);
}

QString TDbLastSettings::Load(const QString& section) {
    const fw::Profile profile;
    const QString connectionString = profile.GetString(section, kConnectionEntry);
    if (connectionString.isEmpty()) return {};
    const QString sealed = profile.GetString(section, kPasswordEntry);
    // Without a stored password the settings still load, and the user can type it.
    if (sealed.isEmpty()) return connectionString;
    const QString password = fw::UnprotectText(sealed);
    // A value that does not unseal (another user's key) is no password.
    if (password == sealed) return connectionString;
    // The password comes back under the Password key, even if it was saved from PWD.
    return connectionString + u';' + JoinConnectionParts({{QStringLiteral("Password"), password}});
}
