#pragma once
// A tree of database connections: each connection with its tables and views, each table with its fields
// (read when the table is opened). It follows a label's connections as their observer, or shows one
// connection that its owner holds (the connection wizard's test page). The label's own tables
// (SetLabelTablesList) are shown in bold.

#include "qvd32/label/TDataSources.h"

#include <QStringList>
#include <QTreeWidget>

#include <vector>

class IDatabaseConnection;

class TDataSourceTree : public QTreeWidget, public ITDataSourcesObserver {
    Q_OBJECT
public:
    // Item data (Qt::UserRole + 1) of each row: what it is.
    enum ItemKind { kConnectionItem = 1, kTableItem = 2, kFieldItem = 3 };

    explicit TDataSourceTree(QWidget* parent = nullptr);
    ~TDataSourceTree() override;

    // Follows the connections (null: none). The tree opens a connection when its tables are first shown.
    void SetDataSources(TDataSources* sources);
    TDataSources* GetDataSources() const { return sources_; }
    // Shows one open connection, borrowed until the next call or the tree's end (null: empty tree).
    void ShowConnection(const QString& name, IDatabaseConnection* connection);
    // "connection,table" entries of the tables the label uses.
    void SetLabelTablesList(const QStringList& tables);

    // The connection of a row (the row itself or its ancestor), null for none.
    TDataSource* DataSourceOf(const QTreeWidgetItem* item) const;
    // Why the connection of the last row that was opened could not be read (empty when it could).
    QString LastError() const { return lastError_; }

    void OnDataSourcesChanged(TDataSources* sources) override;

private:
    void Refill();
    void AddConnectionItem(const QString& name, IDatabaseConnection* connection, TDataSource* source);
    void FillTables(QTreeWidgetItem* connectionItem);
    void FillFields(QTreeWidgetItem* tableItem);
    IDatabaseConnection* ConnectionOf(QTreeWidgetItem* item);

    TDataSources* sources_ = nullptr;
    QString shownName_;
    IDatabaseConnection* shown_ = nullptr;
    QStringList labelTables_;
    QString lastError_;
};
