/*
 * Lets the user pick one of the label's database connections, a table or view in it and a field,
 * and stores the three names in a database source. The lists form a chain: a new connection
 * refills the tables and empties the fields, and a new table refills the fields. LoadFrom keeps
 * the stored names in members and OnInitDialog selects them level by level, while ReadSelections
 * copies the user's choice back for Finish and SaveTo. A connection added here goes into the label
 * at once and is noted with the wizard, so that a cancel can take it out.
 */
#include "wizards/dataobject/TWizDatabasePg.h"

#include "app/AppAccessors.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "view/CQuorviID32View.h"
#include "view/serversource/ServerSourceConnection.h"
#include "wizards/database/DatabaseConnections.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsDatabaseCaption = 90480;
constexpr unsigned kIdsDatabaseIntro = 90481;
constexpr unsigned kIdsConnectionColumn = 90482;
constexpr unsigned kIdsTableColumn = 90483;
constexpr unsigned kIdsFieldColumn = 90484;
constexpr unsigned kIdsAddConnection = 90485;
constexpr unsigned kIdsSelectField = 39105;
constexpr unsigned kIdsConnectionExists = 90439;
constexpr unsigned kIdsCannotOpen = 90429;

// Selects the item of that exact text, else the first one it begins (case-insensitive); false when none.
bool SelectByName(QListWidget& list, const QString& name) {
    // Every item begins with an empty name, so the last pass below would pick the first item for
    // it.
    if (name.isEmpty()) return false;
    const Qt::MatchFlags exact = Qt::MatchFixedString | Qt::MatchCaseSensitive;
    // The passes go from strict to loose. With the items "Orders2" and "orders", the name "Orders"
    // has no exact match; the second pass ignores case and finds "orders", so "Orders2" is not
    // taken although it stands first and begins with the name.
    for (const Qt::MatchFlags how :
         {exact, Qt::MatchFlags(Qt::MatchFixedString), Qt::MatchFlags(Qt::MatchStartsWith)}) {
        const QList<QListWidgetItem*> found = list.findItems(name, how);
        if (!found.isEmpty()) {
            list.setCurrentItem(found.front());
            return true;
        }
    }
    return false;
}
} // namespace

TWizDatabasePg::TWizDatabasePg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsDatabaseCaption));
}

void TWizDatabasePg::CreateControls() {
    InstallDatabaseConnections();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsDatabaseIntro), this));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(fw::Str(kIdsConnectionColumn), this), 0, 0);
    grid->addWidget(new QLabel(fw::Str(kIdsTableColumn), this), 0, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsFieldColumn), this), 0, 2);
    grid->addWidget(AddControl<QListWidget>(IDC_CONNECTIONS), 1, 0);
    grid->addWidget(AddControl<QListWidget>(IDC_TABLES), 1, 1);
    grid->addWidget(AddControl<QListWidget>(IDC_FIELDS), 1, 2);
    layout->addLayout(grid, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(AddControl<QPushButton>(IDC_ADD_CONNECTION, fw::Str(kIdsAddConnection)));
    row->addStretch(1);
    layout->addLayout(row);
    OnNotify(IDC_CONNECTIONS, fw::Notify::SelChange, [this] { FillTables(true); });
    OnNotify(IDC_TABLES, fw::Notify::SelChange, [this] { FillFields(); });
    OnClicked(IDC_ADD_CONNECTION, [this] { OnAddConnection(); });
}

bool TWizDatabasePg::OnInitDialog() {
    FillConnections();
    // Without a stored database source the connections are listed and none is selected for the
    // user.
    if (!loaded_) return true;
    // The stored names: the exact one first, a name it begins only when there is none.
    if (SelectByName(*Item<QListWidget>(IDC_CONNECTIONS), connectionName) && FillTables(true) &&
        SelectByName(*Item<QListWidget>(IDC_TABLES), table)) {
        // Reached only when the connection was found and opened and the table was found; otherwise
        // the search stops at the level that failed.
        FillFields();
        SelectByName(*Item<QListWidget>(IDC_FIELDS), field);
    }
    return true;
}

bool TWizDatabasePg::OnSetActive() {
    // Inside the rich-text wizard Next leads on to the formatting of the field's text; Finish keeps it as it is.
    const auto* wizard = dynamic_cast<const TDataObjectWizard*>(GetWizard());
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH | (wizard && !wizard->KindPagesEnd() ? fw::PSWIZB_NEXT : 0u));
    return true;
}

void TWizDatabasePg::FillConnections() {
    auto* connections = Item<QListWidget>(IDC_CONNECTIONS);
    // Keeps the clearing and filling from reaching FillTables as changes of selection.
    const QSignalBlocker quiet(connections);
    connections->clear();
    // Tables and fields belong to the selected connection, and after a refill none is selected.
    Item<QListWidget>(IDC_TABLES)->clear();
    Item<QListWidget>(IDC_FIELDS)->clear();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    CQVDLabel* label = wizard ? wizard->GetLabel() : nullptr;
    if (!label) return;
    TDataSources* sources = label->GetDataSources();
    for (int i = 0; i < sources->GetCount(); ++i)
        connections->addItem(sources->GetAt(i)->GetName());
}

// True means the connection could be opened, even if it has no tables; callers go on to select a
// table only then. With report set, a failure to open is shown to the user.
bool TWizDatabasePg::FillTables(bool report) {
    auto* tables = Item<QListWidget>(IDC_TABLES);
    const QSignalBlocker quiet(tables);
    tables->clear();
    Item<QListWidget>(IDC_FIELDS)->clear();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    const QListWidgetItem* chosen = Item<QListWidget>(IDC_CONNECTIONS)->currentItem();
    if (!wizard || !wizard->GetLabel() || !chosen) return false;
    // The list holds only names, so the connection is looked up again in the label each time.
    TDataSource* source = wizard->GetLabel()->GetDataSources()->FindByName(chosen->text());
    IDatabaseConnection* connection = source ? source->GetConnection() : nullptr;
    if (!connection) {
        // Say why, so the user can mend the connection (the database's own words, never the password).
        if (report && source)
            fw::AfxMessageBox(
                fw::Msg{kIdsCannotOpen,
                        fw::FormatMessage(kIdsCannotOpen, {OpenFailureText(source->GetConnectionString())})},
                fw::MB_ICONERROR);
        return false;
    }
    tables->addItems(connection->Tables());
    // Views follow the tables in the same list, so a chosen view is stored as the table.
    tables->addItems(connection->Views());
    return true;
}

void TWizDatabasePg::FillFields() {
    auto* fields = Item<QListWidget>(IDC_FIELDS);
    // No handler listens to this list, so its signals are not blocked as those of the other two
    // are.
    fields->clear();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    const QListWidgetItem* chosen = Item<QListWidget>(IDC_CONNECTIONS)->currentItem();
    const QListWidgetItem* chosenTable = Item<QListWidget>(IDC_TABLES)->currentItem();
    // Also ends the calls that come while the lists above are being emptied: the fields are then
    // cleared and stay so.
    if (!wizard || !wizard->GetLabel() || !chosen || !chosenTable) return;
    TDataSource* source = wizard->GetLabel()->GetDataSources()->FindByName(chosen->text());
    if (IDatabaseConnection* connection = source ? source->GetConnection() : nullptr)
        fields->addItems(connection->Columns(chosenTable->text()));
}

// Stops at the first list without a selection and leaves the remaining names as they were. When a
// stored connection cannot be opened, its table and field lists stay empty, and saving the page
// still keeps the stored table and field.
void TWizDatabasePg::ReadSelections() {
    if (!IsCreated()) return;
    const QListWidgetItem* item = Item<QListWidget>(IDC_CONNECTIONS)->currentItem();
    if (!item) return;
    connectionName = item->text();
    if (!(item = Item<QListWidget>(IDC_TABLES)->currentItem())) return;
    table = item->text();
    if (!(item = Item<QListWidget>(IDC_FIELDS)->currentItem())) return;
    field = item->text();
}

bool TWizDatabasePg::OnWizardFinish() {
    // A selected field is enough to check: the fields are emptied whenever the connection or the
    // table changes, so it implies a choice in both other lists.
    if (!Item<QListWidget>(IDC_FIELDS)->currentItem()) {
        fw::AfxMessageBox(kIdsSelectField, fw::MB_ICONERROR);
        GotoDlgCtrl(IDC_FIELDS);
        return false;
    }
    ReadSelections();
    return true;
}

void TWizDatabasePg::OnAddConnection() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (!wizard || !wizard->GetLabel()) return;
    TDatabaseWizard connectionWizard;
    if (connectionWizard.DoModal() != fw::ID_WIZFINISH || !connectionWizard.GetDataSource()) return;
    // Copied before the data source is handed over to the label; the name is needed again for the
    // note and the selection below.
    const QString name = connectionWizard.GetDataSource()->GetName();
    if (!wizard->GetLabel()->GetDataSources()->Add(connectionWizard.TakeDataSource())) {
        fw::AfxMessageBox(kIdsConnectionExists, fw::MB_OK);
        return;
    }
    // Noted only after Add succeeded. RevertAdditions removes connections by name, so noting a
    // refused one would make a cancel remove the connection that already had this name.
    wizard->NoteAddedConnection(name);
    // A server connection kept as the workflow's login gives the preferences its login.
    if (connectionWizard.IsSaveKDWDbActive()) {
        if (CQuorviID32View* view = GetActiveLabelView()) {
            view->ConnectServerDataSource(false, true, false, connectionWizard.GetDataSource(), false, 0, false, false);
        } else {
            ServerSourceRequest request;
            request.savePreferences = true;
            request.dataSource = connectionWizard.GetDataSource();
            request.runWizard = false;
            RunServerSourceConnection(request, nullptr, nullptr);
        }
    }
    // The refill drops the selection in all three lists, which is why the new connection is
    // selected again by name.
    FillConnections();
    // The new connection is the one the user wants: shown with its tables.
    if (SelectByName(*Item<QListWidget>(IDC_CONNECTIONS), name)) FillTables(true);
}

void TWizDatabasePg::LoadFrom(CDataSource* source) {
    auto* field = dynamic_cast<CDBSource*>(source);
    // A source of another class changes nothing, and loaded_ stays as it was.
    if (!field) return;
    loaded_ = true;
    connectionName = field->GetDataSourceName();
    table = field->GetTable();
    // The local pointer hides the member of the same name, hence the explicit this.
    this->field = field->GetDataField();
    if (IsCreated()) OnInitDialog();
}

void TWizDatabasePg::SaveTo(CDataSource* source) {
    // Takes over the current choice when the page's window exists; otherwise the names from
    // LoadFrom are written as they are.
    ReadSelections();
    auto* dbField = dynamic_cast<CDBSource*>(source);
    if (!dbField) return;
    dbField->SetDataSourceName(connectionName, false);
    dbField->SetTable(table, false);
    dbField->SetDataField(field, false);
    // The field's name also becomes the name and the data of the source.
    dbField->SetName(field);
    dbField->SetData(field, false);
}
