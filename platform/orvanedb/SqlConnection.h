#pragma once
// IDatabaseConnection over one Qt SQL connection. Table and column names are matched against the
// database's own lists and quoted by the driver; nothing the user typed is pasted into a statement.

#include "qvd32/data/IDatabaseConnection.h"

#include <QString>

#include <memory>
#include <vector>

class QSqlQuery;

class SqlConnection : public IDatabaseConnection {
public:
    SqlConnection();
    ~SqlConnection() override;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    bool Open(const QString& connectionString) override;
    bool IsOpen() const override;
    void Close() override;
    QString LastError() const override { return m_error; }
    QStringList Tables() const override;
    QStringList Views() const override;
    QStringList Columns(const QString& table) const override;
    std::unique_ptr<IRecordPager> OpenRecords(const QString& table, const QString& orderColumn, int pageSize) override;

    // The database's own spelling of a table or view name (case-insensitive match), empty when none.
    QString ResolveTable(const QString& table) const;

private:
    // Standard SQL quoting ("a ""b""") for SQLite and PostgreSQL (whose table names may carry a schema);
    // the ODBC driver's own quoting otherwise.
    QString QuoteIdentifier(const QString& name, bool isTable) const;

    int m_driver = 0; // SqlConnectionSettings::Driver
    QString m_name;   // Qt connection name, unique per instance
    bool m_open = false;
    mutable QString m_error;
    // Queries of open pagers, finished when the connection closes so none outlives the driver.
    std::vector<std::weak_ptr<QSqlQuery>> m_queries;
};
