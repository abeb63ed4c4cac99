#pragma once
// Where a server call takes its address and login: the active label's server connection or the
// preferences. Every call reads them afresh, so a new login or connection counts from the next call.

#include "server/services/ServerLogin.h"

// The active label's connection address, or the preferences' server address when there is no active label
// document or its address is empty.
QString ServerBaseAddress();

// The preferences' user name, password and group type id.
ServerLogin PreferencesServerLogin();
// The active label's connection (empty, group -1, without an active label document).
ServerLogin LabelConnectionServerLogin();
// The download rule: the active label's connection when its group type id is not -1, else the preferences.
ServerLogin DownloadServerLogin();
