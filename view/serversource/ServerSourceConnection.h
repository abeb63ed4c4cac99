#pragma once
// The server data-source connection that the label view runs (CQuorviID32View::ConnectServerDataSource):
// the connection wizard filled with the saved server login, the label's database fields checked against a
// changed connection and moved to it, and the login saved to the preferences and the label.
//
// These functions take the label document explicitly, so that a refused server login is asked for again
// even when no label window is open (then there is no label to store it in).

#include <QString>

class CQuorviID32Doc;
class QWidget;
class TDataSource;
class TDatabaseWizard;

struct ServerSourceRequest {
    bool savePreferences = false;      // the five values go into the preferences
    bool storeInLabel = false;         // ... and into the label's server connection
    TDataSource* dataSource = nullptr; // the label's connection to edit, or none
    bool loginFailed = false;          // the failure title and errorCode's message as the status
    int errorCode = 0;
    bool useLabelConnection = false; // the wizard starts from the label's server connection
    bool runWizard = true;           // false: only save the data source's values to the preferences
};

// The window titles of the server login wizard.
QString ServerWizardTitle(bool loginFailed);

// Runs the request on the document's label (null: none); true when the user connected.
bool RunServerSourceConnection(const ServerSourceRequest& request, CQuorviID32Doc* document, QWidget* parent);

// Fills the wizard's server login from the preferences and, with useLabelConnection, the label's connection.
void FillWizardWebServiceInfo(TDatabaseWizard& wizard, CQuorviID32Doc* document, bool useLabelConnection);

// Whether every database field of the label that reads oldSource has its table and column in newSource's
// database (names compared without regard to case). When they all do, those fields move to newSource (its
// name, and the table as the database spells it); otherwise nothing moves and, with showMessage, the missing
// fields are listed in an error message.
bool FieldsExistInSource(CQuorviID32Doc* document, TDataSource& newSource, const TDataSource& oldSource,
                         bool showMessage);
