/*
 * Runs the login dialog and writes what the user entered to two places. The fields are filled from
 * the active label's connection or the preferences before the dialog opens. After OK the same
 * values go to both, so the next DownloadServerLogin finds them whichever source it picks.
 */
#include "server/session/ServerConnection.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "server/dialogs/CServerConnectionDlg.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

bool ConnectServerLogin(bool loginFailed, int errorCode) {
    // Only builds the text for the dialog's status; errorCode is ignored when loginFailed is
    // false.
    const QString status = loginFailed ? OrvaneWebServices::Exception(errorCode).GetErrorMessage(false) : QString();
    CServerConnectionDlg dialog(status, nullptr);
    TPreferences* prefs = GetPreferences();
    CQuorviID32Doc* document = GetActiveLabelDoc();
    OrvaneConnection* connection = document ? document->GetLabel().GetOrvaneConnection() : nullptr;
    const ServerLogin login = DownloadServerLogin();
    dialog.server = ServerBaseAddress();
    dialog.userName = login.userName;
    dialog.password = login.password;
    dialog.groupTypeId = login.groupTypeId;
    // The same test as in DownloadServerLogin, so the service name comes from the same source as
    // the login.
    dialog.serviceName = connection && connection->GetGroupTypeId() != -1 ? connection->GetServiceName()
                                                                          : CurrentPreferences().serverServiceName;
    // Leaving here on cancel keeps the preferences and the connection unchanged.
    if (dialog.DoModal() != fw::IDOK) return false;
    if (prefs) {
        prefs->serverAddress = dialog.server;
        prefs->serverUserName = dialog.userName;
        prefs->serverPassword = dialog.password;
        prefs->serverGroupTypeId = dialog.groupTypeId;
        prefs->SetServiceName(dialog.serviceName);
    }
    // The label keeps the login for this session; its file never holds the password.
    if (connection) {
        connection->SetUrl(dialog.server);
        connection->SetUserName(dialog.userName);
        connection->SetPassword(dialog.password);
        connection->SetGroupTypeId(dialog.groupTypeId);
        connection->SetServiceName(dialog.serviceName);
    }
    return true;
}
