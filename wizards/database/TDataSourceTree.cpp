/*
 * Builds the tree lazily from one of two sources: a list of connections it observes, or a single
 * borrowed connection. Refill makes only the top rows; expanding a row then reads its tables or
 * fields once, and kFilledRole marks it as done. The lower rows find their connection through
 * their top row. When the observed list changes the whole tree is rebuilt, which also drops the
 * marks, so tables and fields are read again.
 */
#include "wizards/database/TDataSourceTree.h"

#include "qvd32/data/IDatabaseConnection.h"
#include "wizards/database/DatabaseConnections.h"

namespace {
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kSourceRole = Qt::UserRole + 2;
constexpr int kFilledRole = Qt::UserRole + 3;
} // namespace

TDataSourceTree::TDataSourceTree(QWidget* parent) : QTreeWidget(parent) {
    InstallDatabaseConnections();
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Collapsing and opening a row again does not query the database a second time.
        if (item->data(0, kFilledRole).toBool()) return;
        if (item->data(0, kKindRole).toInt() == kConnectionItem) FillTables(item);
        if (item->data(0, kKindRole).toInt() == kTableItem) FillFields(item);
    });
}

TDataSourceTree::~TDataSourceTree() {
    // The list must not keep a pointer to a destroyed tree. It must itself still exist here, or
    // have been replaced through SetDataSources before it went.
    if (sources_) sources_->UnregisterObserver(this);
}

void TDataSourceTree::SetDataSources(TDataSources* sources) {
    if (sources_ == sources) {
        Refill();
        return;
    }
    if (sources_) sources_->UnregisterObserver(this);
    sources_ = sources;
    shown_ = nullptr;
    if (sources_ && !sources_->IsObserver(this)) sources_->RegisterObserver(this);
    Refill();
}

void TDataSourceTree::ShowConnection(const QString& name, IDatabaseConnection* connection) {
    // The tree shows one source at a time; still being an observer would tie it to a list it no
    // longer shows.
    if (sources_) sources_->UnregisterObserver(this);
    sources_ = nullptr;
    shownName_ = name;
    shown_ = connection;
    Refill();
    if (topLevelItemCount() > 0) topLevelItem(0)->setExpanded(true);
}

void TDataSourceTree::SetLabelTablesList(const QStringList& tables) {
    labelTables_ = tables;
    Refill();
}

void TDataSourceTree::OnDataSourcesChanged(TDataSources* sources) {
    if (sources == sources_) Refill();
}

void TDataSourceTree::Refill() {
    clear();
    lastError_.clear();
    if (sources_) {
        for (int i = 0; i < sources_->GetCount(); ++i)
            if (TDataSource* source = sources_->GetAt(i)) AddConnectionItem(source->GetName(), nullptr, source);
    } else if (shown_) {
        AddConnectionItem(shownName_, shown_, nullptr);
    }
}

void TDataSourceTree::AddConnectionItem(const QString& name, IDatabaseConnection* connection, TDataSource* source) {
    auto* item = new QTreeWidgetItem(this, QStringList{name});
    item->setData(0, kKindRole, int(kConnectionItem));
    // Only top rows carry this borrowed pointer, so the rows must be rebuilt when connections are
    // removed. It is null for the single connection, which sends ConnectionOf to shown_.
    item->setData(0, kSourceRole, QVariant::fromValue(static_cast<void*>(source)));
    // The row has no children yet; without a forced indicator the user would have nothing to open.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (connection) FillTables(item);
}

TDataSource* TDataSourceTree::DataSourceOf(const QTreeWidgetItem* item) const {
    // Climbs to the top row, so a field row answers with the connection its table belongs to.
    while (item && item->parent())
        item = item->parent();
    return item ? static_cast<TDataSource*>(item->data(0, kSourceRole).value<void*>()) : nullptr;
}

IDatabaseConnection* TDataSourceTree::ConnectionOf(QTreeWidgetItem* item) {
    if (TDataSource* source = DataSourceOf(item)) {
        IDatabaseConnection* connection = source->GetConnection();
        // A second attempt to open the connection, made only to get the reason as text.
        if (!connection) lastError_ = OpenFailureText(source->GetConnectionString());
        return connection;
    }
    return shown_;
}

void TDataSourceTree::FillTables(QTreeWidgetItem* connectionItem) {
    // Marked before the connection is tried, so a failed one is not tried again on every expansion
    // but only after the next Refill.
    connectionItem->setData(0, kFilledRole, true);
    IDatabaseConnection* connection = ConnectionOf(connectionItem);
    if (!connection) return;
    const QString connectionName = connectionItem->text(0);
    QStringList names = connection->Tables();
    // Views follow the tables, without a mark.
    names += connection->Views();
    for (const QString& table : names) {
        auto* item = new QTreeWidgetItem(connectionItem, QStringList{table});
        item->setData(0, kKindRole, int(kTableItem));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // The same form as the label's entries: table Orders of connection Sales gives
        // "Sales,Orders", which also matches "sales,orders".
        const QString entry = connectionName + u',' + table;
        if (labelTables_.contains(entry, Qt::CaseInsensitive)) {
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
        }
    }
}

void TDataSourceTree::FillFields(QTreeWidgetItem* tableItem) {
    tableItem->setData(0, kFilledRole, true);
    IDatabaseConnection* connection = ConnectionOf(tableItem);
    if (!connection) return;
    for (const QString& field : connection->Columns(tableItem->text(0))) {
        auto* item = new QTreeWidgetItem(tableItem, QStringList{field});
        item->setData(0, kKindRole, int(kFieldItem));
    }
    // From here the indicator depends on real children, so a table without fields loses it. A
    // failed connection returns earlier and keeps it.
    tableItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}
