#pragma once
// IDatabaseConnection over one Qt SQL connection. Table and column names are matched against the
// database's own lists and quoted by the driver; nothing the user typed is pasted into a statement.

#include "orvanedb/ITRecordPager.h"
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

    // Pages of `pageSize` rows of a table or view, ordered by `orderColumn` (empty: the first column, so that
    // pages keep their rows); each page is read when asked for. Null with LastError set when the table or
    // column does not exist.
    std::unique_ptr<ITRecordPager> OpenRecordPages(const QString& table, const QString& orderColumn, int pageSize);

    enum class SearchMode { Contains, ExactMatch };
    // Pages of the rows whose `column`, read as text, holds `text` (Contains, case-sensitive) or equals it
    // (ExactMatch), ordered by the table's first column. The text is bound as a value: quotes, '%', '_' and
    // ';' are matched as themselves.
    std::unique_ptr<ITRecordPager> SearchRecords(const QString& table, const QString& column, const QString& text,
                                                 SearchMode mode, int pageSize);

private:
    // The database's spelling of a column of `table` (case-insensitive match), empty when none.
    QString ResolveColumn(const QString& table, const QString& column) const;
    std::unique_ptr<ITRecordPager> MakePages(const QString& table, const QString& where, QVariantList values,
                                             const QString& orderColumn, int pageSize);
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
