#pragma once
// Tools > Preferences... (F8): the Preferences sheet on the main frame's record. OK tells every label view
// of the record it replaces (each keeps it as an undo step), stores the sheet and applies the record to every
// open document; Cancel changes nothing.

#include <vector>

class CQuorviID32Doc;
class CQuorviID32View;
class TPreferences;

// The sheet on preferences with the given views and documents; IDOK or IDCANCEL.
int RunPreferencesSheet(TPreferences& preferences, const std::vector<CQuorviID32View*>& views,
                        const std::vector<CQuorviID32Doc*>& documents);

// The sheet on the main frame's record, for the views and documents of the running program; IDCANCEL
// without a main frame.
int RunPreferencesCommand();
