#pragma once
// Pages of a table's rows, or of the rows a search found, that can be turned both ways. Each page is read
// by its own bounded query, so a large table is never held whole: only the page shown is in memory.

#include <QString>
#include <QStringList>

#include <vector>

class ITRecordPager {
public:
    virtual ~ITRecordPager() = default;
    // Column names in the table's order; the cells of a row follow the same order.
    virtual QStringList Columns() const = 0;
    // The rows of the current page (NULL cells read as empty texts); false with LastError set when the
    // page cannot be read.
    virtual bool Fetch(std::vector<QStringList>& rows) = 0;
    // Moves to the next page; false (the current page kept) on the last page or after an error.
    virtual bool NextPage() = 0;
    // Moves to the previous page; false (the current page kept) on the first page.
    virtual bool PreviousPage() = 0;
    // Never contains a password.
    virtual QString LastError() const = 0;
};
