/*
 * Runs the server login wizard and applies its result in a fixed order. RunServerSourceConnection
 * prefills the wizard through FillWizardWebServiceInfo and waits for it to finish. If an existing
 * data source is being edited, FieldsExistInSource then compares the label's fields with the
 * chosen database and moves them when all are found. Only after that is the source rewritten and
 * the login saved, so a cancelled wizard or a missing field leaves source, preferences and label
 * login as they were.
 */
#include "view/serversource/ServerSourceConnection.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSource.h"
#include "server/services/ServerLogin.h"
#include "server/soap/OrvaneWebServicesException.h"
#include "view/serversource/ServerConnectionValues.h"
#include "wizards/database/TDatabaseWizard.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kIdsServerSettingsTitle = 90630;
constexpr unsigned kIdsServerFailureTitle = 90631;
constexpr unsigned kIdsFieldsMissingInSource = 92206;
const QString kServerCulture = QStringLiteral("en-us");

// Compared exactly, so Items and ITEMS make two entries, although the lookup in the database
// ignores case.
struct UsedField {
    QString table;
    QString field;
    friend bool operator==(const UsedField&, const UsedField&) = default;
};

// Every table and view of the database with its columns, in the order the database lists them.
std::vector<std::pair<QString, QStringList>> ColumnsOfDatabase(TDataSource& source) {
    std::vector<std::pair<QString, QStringList>> tables;
    IDatabaseConnection* database = source.GetConnection();
    if (!database || !database->IsOpen()) return tables;
    // Tables go in before views, so if a table and a view both match a field, TableHolding returns
    // the table.
    for (const QStringList& names : {database->Tables(), database->Views()})
        for (const QString& name : names)
            tables.emplace_back(name, database->Columns(name));
    // The column lists are complete by now, so the lookups that follow need no open connection.
    source.CloseConnection();
    return tables;
}

// The table or view that has the field (both compared without case), as the database spells it.
std::optional<QString> TableHolding(const std::vector<std::pair<QString, QStringList>>& tables, const UsedField& used) {
    // Name and column must match in the same entry: ITEMS with field code finds the entry Items
    // that has a column Code and returns "Items". An entry with the right name but without the
    // column is passed over.
    for (const auto& [table, columns] : tables)
        if (table.compare(used.table, Qt::CaseInsensitive) == 0 && columns.contains(used.field, Qt::CaseInsensitive))
            return table;
    return std::nullopt;
}

} // namespace

QString ServerWizardTitle(bool loginFailed) {
    return fw::Str(loginFailed ? kIdsServerFailureTitle : kIdsServerSettingsTitle);
}

void FillWizardWebServiceInfo(TDatabaseWizard& wizard, CQuorviID32Doc* document, bool useLabelConnection) {
    const TPreferences& prefs = CurrentPreferences();
    // This call takes the service name before the group type id, while EnableOrvaneConnection
    // below takes them the other way round.
    wizard.SetDefaultWebSvcInfo(prefs.serverAddress, prefs.serverUserName, prefs.serverPassword,
                                prefs.serverServiceName, prefs.serverGroupTypeId, useLabelConnection);
    CQVDLabel* label = document ? &document->GetLabel() : nullptr;
    const OrvaneConnection* connection = label ? label->GetOrvaneConnection() : nullptr;
    const ServerClientIdentity identity = ServerClientIdentity::Current();
    // Without a document there is no label to object, so the connection is enabled; it is disabled
    // only when the label reports HasOrvaneKDWDatasource.
    const bool enable = !label || !label->HasOrvaneKDWDatasource();
    // A request for the label's connection falls back to the preferences when there is no document
    // or its label has no connection.
    if (useLabelConnection && connection)
        wizard.EnableOrvaneConnection(enable, connection->GetUrl(), connection->GetUserName(),
                                      connection->GetPassword(), connection->GetGroupTypeId(),
                                      connection->GetServiceName(), identity.clientToken,
                                      identity.applicationId.value_or(QString()),
                                      identity.applicationModuleId.value_or(QString()), kServerCulture);
    else
        wizard.EnableOrvaneConnection(enable, prefs.serverAddress, prefs.serverUserName, prefs.serverPassword,
                                      prefs.serverGroupTypeId, prefs.serverServiceName, identity.clientToken,
                                      identity.applicationId.value_or(QString()),
                                      identity.applicationModuleId.value_or(QString()), kServerCulture);
}

bool FieldsExistInSource(CQuorviID32Doc* document, TDataSource& newSource, const TDataSource& oldSource,
                         bool showMessage) {
    // Without a label no field can be missing, so the connection is accepted.
    if (!document) return true;
    std::vector<CDBSource*> readers;
    std::vector<UsedField> used;
    for (CDBSource* field : document->GetLabel().GetODBCSources()) {
        // Fields are tied to their source by name alone, so oldSource must still carry its old
        // name when this runs.
        if (field->GetDataSourceName() != oldSource.GetName()) continue;
        // The readers list keeps every field for the move, while used holds each pair once, so a
        // column read by five fields is looked up and reported once.
        readers.push_back(field);
        const UsedField pair{field->GetTable(), field->GetDataField()};
        if (std::find(used.begin(), used.end(), pair) == used.end()) used.push_back(pair);
    }
    // With no reader there is nothing to check or move, and the new database is not asked for its
    // tables.
    if (used.empty()) return true;

    // A database that does not open lists nothing, so every field counts as missing.
    const auto tables = ColumnsOfDatabase(newSource);
    QString missing;
    for (const UsedField& field : used)
        if (!TableHolding(tables, field)) missing += QStringLiteral(" [%1] - [%2]\n").arg(field.table, field.field);
    if (!missing.isEmpty()) {
        if (showMessage)
            fw::AfxMessageBox(fw::Msg{kIdsFieldsMissingInSource, fw::Str(kIdsFieldsMissingInSource) + missing},
                              fw::MB_ICONERROR);
        return false;
    }
    // Reached only when every pair was found, so the lookup below cannot come back empty and
    // *table is valid. No field is touched before this loop, which keeps a failed check from
    // moving only some of them.
    for (CDBSource* field : readers) {
        const std::optional<QString> table = TableHolding(tables, {field->GetTable(), field->GetDataField()});
        field->SetDataSourceName(newSource.GetName());
        field->SetTable(*table);
    }
    return true;
}

bool RunServerSourceConnection(const ServerSourceRequest& request, CQuorviID32Doc* document, QWidget* parent) {
    bool connected = false;
    TDatabaseWizard wizard(ServerWizardTitle(request.loginFailed), parent, TDatabaseWizard::kServerConnection);
    FillWizardWebServiceInfo(wizard, document, request.useLabelConnection);
    if (request.savePreferences) wizard.FixSaveWorkflowPreferences();
    if (request.loginFailed)
        wizard.SetInitialStatusMessage(OrvaneWebServices::Exception(request.errorCode).GetErrorMessage(false));
    if (request.dataSource) {
        wizard.SetConnectionString(request.dataSource->GetConnectionString());
        // A new login keeps the connection's name, which the label's fields read it by.
        wizard.SetConnectionName(request.dataSource->GetName());
    }
    TPreferences* prefs = GetPreferences();
    // The save-only path shows no wizard and returns false even when it has written the
    // preferences, because nobody connected.
    if (!request.runWizard) {
        if (request.savePreferences && request.dataSource && prefs)
            ServerConnectionValues::Parse(request.dataSource->GetConnectionString()).StoreIn(*prefs);
        return false;
    }
    // Leaving the wizard in any way but Finish, or finishing without a data source, ends here
    // before anything is stored.
    if (wizard.DoModal() != fw::ID_WIZFINISH || !wizard.GetDataSource()) return false;
    const QString connectionString = wizard.GetConnectionString();
    // Parsed from the wizard's own string, so the values are there even when the request names no
    // data source to edit.
    const ServerConnectionValues values = ServerConnectionValues::Parse(connectionString);
    connected = true;
    if (TDataSource* source = request.dataSource) {
        TDataSource& chosen = *wizard.GetDataSource();
        // On success the fields already carry the chosen name, and SetName below gives the same
        // name to the source. One without the other would leave the fields naming a source that
        // the label does not have under that name.
        connected = FieldsExistInSource(document, chosen, *source, true);
        // A new name alone also moves the fields, so the connection takes it too.
        const bool changed =
            source->GetConnectionString() != chosen.GetConnectionString() || source->GetName() != chosen.GetName();
        // Finishing the wizard with the same string and name neither notifies the sources nor
        // marks the document as modified.
        if (connected && changed) {
            source->SetConnectionString(chosen.GetConnectionString());
            source->SetName(chosen.GetName());
            if (document) {
                if (TDataSources* sources = document->GetLabel().GetDataSources()) sources->ForceNotify();
                document->SetModifiedFlag(true);
            }
        }
    }
    // A failed field check stops here, so the login that came with it reaches neither the
    // preferences nor the label.
    if (!connected) return false;
    // Either the caller or the choice made in the wizard is enough to save the login.
    if ((request.savePreferences || wizard.GetIsSaveWorflowPreferences()) && prefs) values.StoreIn(*prefs);
    // The label keeps the login for this session; saving its file does not write the password.
    if (request.storeInLabel && document) values.StoreIn(*document->GetLabel().GetOrvaneConnection());
    return true;
}
