#pragma once
// The engine's view of a database: the program installs a factory (TDataSource::SetConnectionFactory)
// backed by the database library, so the engine itself links no database code.
//
// Implementations quote identifiers and bind values; table and column names passed in are checked
// against the database's own lists before any statement is built.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Reads the records of one table page by page, in the order asked for.
class IRecordPager {
public:
    virtual ~IRecordPager() = default;
    // Column names in the table's order; the values of a row follow the same order.
    virtual QStringList Columns() const = 0;
    // The next page (at most the page size); empty at the end or after an error (see LastError). NULL
    // values read as empty texts.
    virtual std::vector<QStringList> NextPage() = 0;
    virtual bool AtEnd() const = 0;
    virtual QString LastError() const = 0;
};

class IDatabaseConnection {
public:
    virtual ~IDatabaseConnection() = default;
    // Opens the database the connection string names; false with LastError set when it cannot.
    virtual bool Open(const QString& connectionString) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Never contains a password.
    virtual QString LastError() const = 0;
    virtual QStringList Tables() const = 0;
    virtual QStringList Views() const = 0;
    // Columns of a table or view (case-insensitive name); empty when there is no such table.
    virtual QStringList Columns(const QString& table) const = 0;
    // Every record of `table` ordered by `orderColumn` (empty: unordered), `pageSize` rows per page. Null
    // when the table or the column does not exist or the query fails.
    virtual std::unique_ptr<IRecordPager> OpenRecords(const QString& table, const QString& orderColumn,
                                                      int pageSize) = 0;
};

// Returns an opened connection, or null when the string names no database that can be opened.
using DatabaseConnectionFactory = std::function<std::unique_ptr<IDatabaseConnection>(const QString& connectionString)>;
