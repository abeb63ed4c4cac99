// CQuorviID32View: the server data-source connection: the connection wizard run on the print-management
// server's login after a refused login, from Database Setup and from Workflow > Last Saved Settings.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CQVDLabel.h"
#include "server/workflow/ServerWorkflowCommands.h"
#include "view/serversource/ServerSourceConnection.h"
#include "view/undo/TUndoDSOp.h"
#include "view/undo/TUndoStrings.h"

// Wires the server connection command and gathers the settings of a connection run into one
// request for RunServerSourceConnection. ConnectServerDataSource is the path to it: it checks
// orphan fields if asked, pushes an undo record of the document's database fields, and only then
// starts the run. The remaining helpers hand the view's document to free functions.
void CQuorviID32View::RegisterServerSourceCommands() {
    OnCommand(kIdServerDataSourceConnection, &CQuorviID32View::OnServerDataSourceConnection);
    OnUpdate(kIdServerDataSourceConnection, [](fw::CmdUI& ui) { ui.Enable(true); });
}

bool CQuorviID32View::ConnectServerDataSource(bool checkOrphans, bool savePreferences, bool storeInLabel,
                                              TDataSource* dataSource, bool loginFailed, int errorCode,
                                              bool useLabelConnection, bool runWizard) {
    if (checkOrphans) CheckOrphanFields(nullptr);
    // Without a document no undo record is pushed, yet the request still runs, with a null
    // document.
    if (CQuorviID32Doc* doc = GetDocument()) {
        // The label's database fields as they were, whatever the wizard does to them.
        QList<CDataSource*> fields;
        doc->GetDatabaseSources(fields);
        // The record takes a std::vector, so the QList is copied element by element; it holds
        // pointers, not copies of the sources.
        undoStack.Push(std::make_unique<TUndoDSOp>(std::vector<CDataSource*>(fields.begin(), fields.end()),
                                                   fw::Str(kIdsUndoMergeDatabaseInfo)));
    }
    ServerSourceRequest request;
    request.savePreferences = savePreferences;
    request.storeInLabel = storeInLabel;
    request.dataSource = dataSource;
    request.loginFailed = loginFailed;
    request.errorCode = errorCode;
    request.useLabelConnection = useLabelConnection;
    request.runWizard = runWizard;
    // The caller gets the run's own result unchanged.
    return RunServerSourceConnection(request, GetDocument(), this);
}

void CQuorviID32View::SetWizardWebServiceInfo(TDatabaseWizard& wizard, bool useLabelConnection) {
    FillWizardWebServiceInfo(wizard, GetDocument(), useLabelConnection);
}

bool CQuorviID32View::CheckFieldsExistInSource(TDataSource& newSource, const TDataSource& oldSource, bool showMessage) {
    return FieldsExistInSource(GetDocument(), newSource, oldSource, showMessage);
}

void CQuorviID32View::OnServerDataSourceConnection() {
    // The menu command checks orphans, saves preferences, stores in the label and runs the wizard;
    // it names no data source and reports no failed login.
    ConnectServerDataSource(true, true, true, nullptr, false, 0, false, true);
}
