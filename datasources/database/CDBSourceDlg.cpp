/*
 * Lets the user pick a connection, a table and a column through three combo boxes that depend on
 * each other. A choice in one leads to the next step: FillTables, then FillFields, then UpdateOK,
 * which enables OK once a column is selected. OnInitDialog walks the same chain for the stored
 * choice, calling each step itself because the combos' signals are blocked meanwhile. Here the
 * public strings are written only by LoadFrom and OnOK, so a cancelled dialog leaves them as
 * loaded, and the source changes only in SaveTo.
 */
#include "datasources/database/CDBSourceDlg.h"

#include "datasources/database/DatabaseErrorMessage.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "wizards/database/DatabaseConnections.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kIdsDbSourceCaption = 91600;
constexpr unsigned kIdsDbSourceDataSource = 91601;
constexpr unsigned kIdsDbSourceTable = 91602;
constexpr unsigned kIdsDbSourceField = 91603;

// The combos list their items sorted, as the user reads them.
void FillSorted(QComboBox& combo, QStringList items) {
    // Case is ignored, so "apple", "Orders", "zeta" come in that order; a plain compare would put
    // "Orders" first.
    std::sort(items.begin(), items.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Adding to an empty combo selects its first item, which is why the callers set the index to
    // -1 afterwards.
    combo.addItems(items);
}

} // namespace

CDBSourceDlg::CDBSourceDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CDBSourceDlg::LoadFrom(const CDBSource* source, CQVDLabel* label) {
    label_ = label;
    // The label is kept even without a source, so its connections can still be listed.
    if (!source) return;
    dataSourceName = source->GetDataSourceName(false);
    table = source->GetTable(false);
    field = source->GetDataField(false);
}

void CDBSourceDlg::SaveTo(CDBSource* source) const {
    if (!source) return;
    source->SetDataSourceName(dataSourceName, false);
    source->SetTable(table, false);
    source->SetDataField(field, false);
    source->SetData(field, false);
}

int CDBSourceDlg::SelectByText(QComboBox& combo, const QString& text) {
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(i);
            return i;
        }
    return -1;
}

void CDBSourceDlg::CreateControls() {
    InstallDatabaseConnections();
    setWindowTitle(fw::Str(kIdsDbSourceCaption));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const struct {
        unsigned caption;
        int id;
    } rows[] = {
        {kIdsDbSourceDataSource, IDC_DATA_SOURCE}, {kIdsDbSourceTable, IDC_TABLE}, {kIdsDbSourceField, IDC_FIELD}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(fw::Str(r.caption), this), row, 0);
        auto* combo = AddControl<QComboBox>(r.id);
        combo->setMinimumWidth(220);
        grid->addWidget(combo, row++, 1);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    OnNotify(IDC_DATA_SOURCE, fw::Notify::SelChange, [this] { FillTables(); });
    OnNotify(IDC_TABLE, fw::Notify::SelChange, [this] { FillFields(); });
    OnNotify(IDC_FIELD, fw::Notify::SelChange, [this] { UpdateOK(); });
}

bool CDBSourceDlg::OnInitDialog() {
    auto* sources = Item<QComboBox>(IDC_DATA_SOURCE);
    {
        // Unblocked, a change of index here would run FillTables in the middle of the setup.
        const QSignalBlocker quiet(sources);
        sources->clear();
        QStringList names;
        if (label_)
            for (int i = 0; i < label_->GetDataSources()->GetCount(); ++i)
                names << label_->GetDataSources()->GetAt(i)->GetName();
        FillSorted(*sources, names);
        sources->setCurrentIndex(-1);
    }
    // Everything after the first combo starts disabled, so each early return below lets the user
    // go on from the last step that worked.
    EnableItem(fw::IDOK, false);
    EnableItem(IDC_TABLE, false);
    EnableItem(IDC_FIELD, false);
    if (dataSourceName.isEmpty()) return true;
    {
        const QSignalBlocker quiet(sources);
        if (SelectByText(*sources, dataSourceName) < 0) return true;
    }
    // The blocked selection raised no notice, so the tables are filled by a direct call.
    FillTables();
    auto* tables = Item<QComboBox>(IDC_TABLE);
    int chosen;
    {
        const QSignalBlocker quiet(tables);
        chosen = SelectByText(*tables, TableToSelect());
    }
    // Also taken when the connection could not be opened, as the table list is then empty.
    if (chosen < 0) return true;
    FillFields();
    {
        auto* fields = Item<QComboBox>(IDC_FIELD);
        const QSignalBlocker quiet(fields);
        SelectByText(*fields, field);
    }
    // Enables OK only if the stored column is still listed.
    UpdateOK();
    return true;
}

// For a stored "Orders" and a listed "dbo.Orders" the dot is at 3, the part after it matches and
// the full item is returned. If several owners have such a table, the first in the sorted list
// wins. A stored name with a dot is taken as complete, and one without a match comes back
// unchanged, so that SelectByText finds nothing.
QString CDBSourceDlg::TableToSelect() const {
    if (table.contains(QLatin1Char('.'))) return table;
    const auto* tables = Item<QComboBox>(IDC_TABLE);
    for (int i = 0; i < tables->count(); ++i) {
        const QString item = tables->itemText(i);
        const int dot = item.indexOf(QLatin1Char('.'));
        const QString bare = dot < 0 ? item : item.mid(dot + 1);
        if (bare.compare(table, Qt::CaseInsensitive) == 0) return item;
    }
    return table;
}

void CDBSourceDlg::FillTables() {
    const QComboBox* sources = Item<QComboBox>(IDC_DATA_SOURCE);
    // Looked up by name, since an index in the sorted combo is not the position in the label's
    // list.
    TDataSource* source =
        label_ && sources->currentIndex() >= 0 ? label_->GetDataSources()->FindByName(sources->currentText()) : nullptr;
    if (!source) return;
    IDatabaseConnection* connection = source->GetConnection();
    if (!connection) {
        ShowDatabaseError(OpenFailureText(source->GetConnectionString()));
        return;
    }
    auto* tables = Item<QComboBox>(IDC_TABLE);
    auto* fields = Item<QComboBox>(IDC_FIELD);
    // Clearing the tables would otherwise run FillFields while the lists are being rebuilt.
    const QSignalBlocker quietTables(tables);
    const QSignalBlocker quietFields(fields);
    tables->clear();
    FillSorted(*tables, connection->Tables() + connection->Views());
    tables->setCurrentIndex(-1);
    EnableItem(IDC_TABLE, true);
    fields->clear();
    EnableItem(IDC_FIELD, false);
    EnableItem(fw::IDOK, false);
}

void CDBSourceDlg::FillFields() {
    const QComboBox* sources = Item<QComboBox>(IDC_DATA_SOURCE);
    const QComboBox* tables = Item<QComboBox>(IDC_TABLE);
    TDataSource* source =
        label_ && sources->currentIndex() >= 0 ? label_->GetDataSources()->FindByName(sources->currentText()) : nullptr;
    IDatabaseConnection* connection = source ? source->GetConnection() : nullptr;
    auto* fields = Item<QComboBox>(IDC_FIELD);
    const QSignalBlocker quiet(fields);
    fields->clear();
    // With no connection or no table the list stays empty, and OK stays disabled because no column
    // can be picked.
    if (connection && tables->currentIndex() >= 0) FillSorted(*fields, connection->Columns(tables->currentText()));
    fields->setCurrentIndex(-1);
    EnableItem(IDC_FIELD, true);
    EnableItem(fw::IDOK, false);
}

void CDBSourceDlg::UpdateOK() {
    EnableItem(fw::IDOK, Item<QComboBox>(IDC_FIELD)->currentIndex() >= 0);
}

void CDBSourceDlg::OnOK() {
    // A combo without a selection gives an empty string.
    auto text = [this](int id) {
        const auto* combo = Item<QComboBox>(id);
        return combo->currentIndex() >= 0 ? combo->currentText() : QString();
    };
    dataSourceName = text(IDC_DATA_SOURCE);
    table = text(IDC_TABLE);
    field = text(IDC_FIELD);
    EndDialog(fw::IDOK);
}
