#pragma once
// ITRecordPager over one SELECT whose filter values are bound, never pasted in: each page runs the
// statement again with LIMIT/OFFSET (ODBC, which has no portable LIMIT, skips the rows before the page on a
// forward-only cursor). One row more than the page is read to know whether a next page exists.

#include "orvanedb/ITRecordPager.h"

#include <QVariant>

class SqlRecordPages : public ITRecordPager {
public:
    // `select` is the whole statement without its LIMIT; `values` bind its placeholders in order. The
    // connection is looked up by its Qt name at each read, so a closed connection gives an error, not a crash.
    SqlRecordPages(QString connectionName, bool limitClause, QString select, QVariantList values, QStringList columns,
                   int pageSize);

    QStringList Columns() const override { return m_columns; }
    bool Fetch(std::vector<QStringList>& rows) override;
    bool NextPage() override;
    bool PreviousPage() override;
    QString LastError() const override { return m_error; }

private:
    // Reads the page at `page` (pageSize + 1 rows at most) into the cache.
    bool ReadPage(qint64 page);

    QString m_connectionName;
    bool m_limitClause;
    QString m_select;
    QVariantList m_values;
    QStringList m_columns;
    int m_pageSize;
    qint64 m_page = 0;
    qint64 m_cachedPage = -1;
    std::vector<QStringList> m_rows; // the cached page
    bool m_hasNext = false;
    QString m_error;
};
