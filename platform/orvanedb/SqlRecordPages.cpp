/*
 * Moves back and forth through a SELECT by running it again for a page and keeping that page in
 * memory. m_page is the current page and m_cachedPage the one held in m_rows; Fetch runs a query
 * when they differ. The moves read their target first and change m_page after that succeeds, so a
 * failed move leaves the position alone.
 */
#include "orvanedb/SqlRecordPages.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

SqlRecordPages::SqlRecordPages(QString connectionName, bool limitClause, QString select, QVariantList values,
                               QStringList columns, int pageSize)
    : m_connectionName(std::move(connectionName)), m_limitClause(limitClause), m_select(std::move(select)),
      m_values(std::move(values)), m_columns(std::move(columns)), m_pageSize(pageSize < 1 ? 1 : pageSize) {}

bool SqlRecordPages::ReadPage(qint64 page) {
    if (!QSqlDatabase::contains(m_connectionName)) {
        m_error = QStringLiteral("The database connection was closed.");
        return false;
    }
    // The false argument keeps Qt from reopening a closed connection behind the owner's back.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen()) {
        m_error = QStringLiteral("The database connection was closed.");
        return false;
    }
    const qint64 offset = page * m_pageSize;
    const qint64 wanted = qint64(m_pageSize) + 1;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QString sql = m_select;
    if (m_limitClause) sql += QStringLiteral(" LIMIT ? OFFSET ?");
    if (!query.prepare(sql)) {
        m_error = query.lastError().text();
        return false;
    }
    // Positional binding follows the order of the placeholders, so the filter values must come
    // before the limit and offset.
    for (const QVariant& value : m_values)
        query.addBindValue(value);
    if (m_limitClause) {
        query.addBindValue(wanted);
        query.addBindValue(offset);
    }
    if (!query.exec()) {
        m_error = query.lastError().text();
        return false;
    }
    // Page 2 of 50 rows steps over 100 rows here; if the result ends sooner, the page comes out
    // empty.
    if (!m_limitClause)
        for (qint64 skipped = 0; skipped < offset; ++skipped)
            if (!query.next()) break;
    std::vector<QStringList> rows;
    while (qint64(rows.size()) < wanted && query.next()) {
        QStringList row;
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant v = query.value(i);
            row << (v.isNull() ? QString() : v.toString());
        }
        rows.push_back(std::move(row));
    }
    // A failed next() also ends the loop above, so a broken read must not be cached as a short
    // page. The cache changes after this check.
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
        return false;
    }
    m_hasNext = qint64(rows.size()) > m_pageSize;
    // The extra row belongs to the next page: of 51 rows read for a page of 50, the last is
    // dropped.
    if (m_hasNext) rows.pop_back();
    m_rows = std::move(rows);
    m_cachedPage = page;
    return true;
}

bool SqlRecordPages::Fetch(std::vector<QStringList>& rows) {
    if (m_cachedPage != m_page && !ReadPage(m_page)) return false;
    rows = m_rows;
    return true;
}

bool SqlRecordPages::NextPage() {
    if (m_cachedPage != m_page && !ReadPage(m_page)) return false;
    if (!m_hasNext) return false;
    // The next page may have vanished meanwhile (rows deleted): then the current one stays.
    if (!ReadPage(m_page + 1) || m_rows.empty()) {
        // A successful but empty read has already replaced the cache, so the current page is read
        // again.
        ReadPage(m_page);
        return false;
    }
    ++m_page;
    return true;
}

bool SqlRecordPages::PreviousPage() {
    if (m_page == 0) return false;
    if (!ReadPage(m_page - 1)) return false;
    --m_page;
    return true;
}
