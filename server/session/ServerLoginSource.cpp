/*
 * Chooses the address and login for a server call, preferring the active label's connection to the
 * preferences. Nothing is cached here.
 */
#include "server/session/ServerLoginSource.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"

namespace {

OrvaneConnection* ActiveLabelConnection() {
    CQuorviID32Doc* doc = GetActiveLabelDoc();
    return doc ? doc->GetLabel().GetOrvaneConnection() : nullptr;
}

} // namespace

QString ServerBaseAddress() {
    // The address depends on the URL alone and the login on the group type id, so a connection
    // with a URL but group -1 gives the label's address with the preferences' login.
    if (const OrvaneConnection* connection = ActiveLabelConnection(); connection && !connection->GetUrl().isEmpty())
        return connection->GetUrl();
    return CurrentPreferences().serverAddress;
}

ServerLogin PreferencesServerLogin() {
    const TPreferences& prefs = CurrentPreferences();
    return {prefs.serverUserName, prefs.serverPassword, prefs.serverGroupTypeId};
}

ServerLogin LabelConnectionServerLogin() {
    const OrvaneConnection* connection = ActiveLabelConnection();
    // The default login has group -1, the value DownloadServerLogin treats as no login.
    if (!connection) return {};
    return {connection->GetUserName(), connection->GetPassword(), connection->GetGroupTypeId()};
}

ServerLogin DownloadServerLogin() {
    const OrvaneConnection* connection = ActiveLabelConnection();
    if (connection && connection->GetGroupTypeId() != -1) return LabelConnectionServerLogin();
    return PreferencesServerLogin();
}
