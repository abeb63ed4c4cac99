#pragma once
// Pages through the result of one forward-only query.

#include "qvd32/data/IDatabaseConnection.h"

#include <memory>

class QSqlQuery;

class SqlRecordPager : public IRecordPager {
public:
    // The query is executed already; it is shared with the connection, which finishes it on close.
    SqlRecordPager(std::shared_ptr<QSqlQuery> query, int pageSize);
    ~SqlRecordPager() override;

    QStringList Columns() const override { return m_columns; }
    std::vector<QStringList> NextPage() override;
    bool AtEnd() const override { return m_atEnd; }
    QString LastError() const override { return m_error; }

private:
    std::shared_ptr<QSqlQuery> m_query;
    int m_pageSize;
    QStringList m_columns;
    bool m_atEnd = false;
    QString m_error;
};
