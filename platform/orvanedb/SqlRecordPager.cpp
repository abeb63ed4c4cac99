/*
 * Hands out the rows of an executed query as pages of strings, moving its cursor forward and never
 * back. NextPage first checks that the shared query is still active, because the connection may
 * have finished it. End of data, a closed connection and a read error all set m_atEnd, after which
 * calls return no rows.
 */
#include "orvanedb/SqlRecordPager.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

SqlRecordPager::SqlRecordPager(std::shared_ptr<QSqlQuery> query, int pageSize)
    : m_query(std::move(query)), m_pageSize(pageSize < 1 ? 1 : pageSize) {
    const QSqlRecord record = m_query->record();
    for (int i = 0; i < record.count(); ++i)
        m_columns << record.fieldName(i);
}

SqlRecordPager::~SqlRecordPager() = default;

std::vector<QStringList> SqlRecordPager::NextPage() {
    std::vector<QStringList> rows;
    if (m_atEnd) return rows;
    if (!m_query->isActive()) { // the connection closed
        m_atEnd = true;
        m_error = QStringLiteral("The database connection was closed.");
        return rows;
    }
    while (int(rows.size()) < m_pageSize) {
        // next() is false both at the end and on failure, so lastError has to tell them apart.
        // With 100 rows and pages of 50, the end shows up in a third, empty page.
        if (!m_query->next()) {
            m_atEnd = true;
            if (m_query->lastError().isValid()) m_error = m_query->lastError().text();
            break;
        }
        QStringList row;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant v = m_query->value(i);
            row << (v.isNull() ? QString() : v.toString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
