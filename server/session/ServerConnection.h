#pragma once
// Asks for the server login (CServerConnectionDlg) and keeps it in the preferences and in the active
// label's server connection, as the database-connection wizard's server page will.

// loginFailed: after the server refused a login (errorCode's message in the dialog). The fields come from
// the active label's connection when it has one (a group type), else from the preferences. True when the
// user gave a login.
bool ConnectServerLogin(bool loginFailed, int errorCode);
