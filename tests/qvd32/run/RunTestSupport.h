#pragma once
// Labels, hosts and databases for the print-run and scan tests.

#include "framework/core/archive.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "qvd32/draw/RefDevice.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"
#include "qvd32/run/IDatabaseFactory.h"
#include "qvd32/run/IPrintHost.h"
#include "qvd32/run/LabelRun.h"

#include <QBuffer>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace runtest {

// Labels of 4 in × 2 in, no margins and no gaps: the page is exactly the grid.
constexpr int kLabelW = 5760;
constexpr int kLabelH = 2880;

inline void SetGrid(CQVDLabel& label, int across, int down) {
    CLabelLayout& layout = label.GetLayout();
    layout.SetMargins(0, 0);
    layout.SetLabelSize(kLabelW, kLabelH);
    layout.SetRepeatSize(kLabelW, kLabelH);
    layout.SetNumAcrossDown(across, down);
    layout.SetPageSize(QSize(kLabelW * across, kLabelH * down));
}

// The label as its file stores it, to compare a label before and after a step byte for byte.
inline QByteArray ArchivedBytes(CQVDLabel& label) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store);
    ar.WriteObject(&label);
    ar.Close();
    return bytes;
}

inline std::unique_ptr<CDataSource> Constant(const QString& value, const QString& name = {}) {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(value);
    if (!name.isEmpty()) ds->SetName(name);
    return ds;
}

inline std::unique_ptr<CSerialNumber> Serial(qint64 start, qint64 increment = 1, quint32 repeat = 1) {
    auto ds = std::make_unique<CSerialNumber>();
    ds->SetMask(QString());
    ds->start = start;
    ds->increment = increment;
    ds->repeat = repeat;
    ds->Refresh();
    return ds;
}

// A short text well inside its label.
inline std::unique_ptr<CText> SmallText(QPoint cell = {0, 0}, int replication = 0) {
    auto text = std::make_unique<CText>();
    text->SetPosition(288, -288);
    text->SetLabel(cell);
    text->SetReplication(replication);
    return text;
}

inline std::unique_ptr<CRectangle> Box(TwRect r, QPoint cell = {0, 0}) {
    auto box = std::make_unique<CRectangle>();
    box->SetBoundingBox(r);
    box->SetLabel(cell);
    return box;
}

inline PrintOptions Options(int quantity, int copies = 1) {
    PrintOptions o;
    o.quantity = quantity;
    o.copies = copies;
    return o;
}

inline RefDevice Printer(int dpi = 300) {
    RefDevice ref;
    ref.dpiX = ref.dpiY = dpi;
    ref.printer = true;
    return ref;
}

// "column,row=text" per label of the current page ("-" for a skipped label).
inline QStringList PageSummary(const LabelRun& run, int objectId) {
    QStringList out;
    for (const RunLabel& label : run.PageLabels()) {
        QString text = QStringLiteral("?");
        for (const RunItem& item : label.items)
            if (item.object->GetID() == objectId) text = item.text;
        if (label.skipped) text = QStringLiteral("-");
        out << QStringLiteral("%1,%2=%3").arg(label.cell.x()).arg(label.cell.y()).arg(text);
    }
    return out;
}

// Every page of a run, summarised; the run is finished with `success`.
inline std::vector<QStringList> RunAll(LabelRun& run, int objectId) {
    std::vector<QStringList> pages;
    while (run.NextPage())
        pages.push_back(PageSummary(run, objectId));
    return pages;
}

// What the run asked the host to draw.
struct DrawCall {
    int id = 0;
    QPoint offset;
    QString text;
    bool hasText = false;
    QTransform transform;
};

template <class Base> class Recording : public Base {
public:
    explicit Recording(std::vector<DrawCall>* log) : m_log(log) {}
    void Draw(QPainter& p, const RefDevice&, int xOffTw, int yOffTw, float, const QString* text) override {
        m_log->push_back(
            {this->GetID(), QPoint(xOffTw, yOffTw), text ? *text : QString(), text != nullptr, p.transform()});
    }

private:
    std::vector<DrawCall>* m_log;
};

class TestHost : public IPrintHost {
public:
    bool PromptForValue(const CDataSource& source, const CPromptFieldFormat&, QString& value) override {
        prompted.push_back(source.GetID());
        if (answers.empty()) return false;
        value = answers.front();
        answers.erase(answers.begin());
        return true;
    }
    bool CheckSpelling(const QString&) override { return true; }
    bool ReplaceMissingMergeFile(QString&) override { return false; }
    bool IsCancelled() override { return ++cancelChecks > cancelAfterChecks && cancelAfterChecks >= 0; }
    IDatabaseFactory* GetDatabaseFactory() override { return factory; }

    std::vector<QString> answers;
    std::vector<int> prompted;
    int cancelChecks = 0;
    int cancelAfterChecks = -1; // -1: never
    IDatabaseFactory* factory = nullptr;
};

// One table in memory, read the way a database driver pages through it.
class FakeConnection : public IDatabaseConnection {
public:
    struct Table {
        QStringList columns;
        std::vector<QStringList> rows;
    };

    bool Open(const QString&) override { return open = true; }
    bool IsOpen() const override { return open; }
    void Close() override { open = false; }
    QString LastError() const override { return {}; }
    QStringList Tables() const override {
        QStringList names;
        for (const auto& [name, table] : tables)
            names << name;
        return names;
    }
    QStringList Views() const override { return {}; }
    QStringList Columns(const QString& table) const override {
        const Table* t = Find(table);
        return t ? t->columns : QStringList();
    }
    std::unique_ptr<IRecordPager> OpenRecords(const QString& table, const QString& orderColumn, int pageSize) override;

    std::map<QString, Table> tables;
    bool open = true;

private:
    const Table* Find(const QString& name) const {
        for (const auto& [n, t] : tables)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return &t;
        return nullptr;
    }
};

class FakePager : public IRecordPager {
public:
    FakePager(QStringList columns, std::vector<QStringList> rows, int pageSize)
        : m_columns(std::move(columns)), m_rows(std::move(rows)), m_pageSize(pageSize) {}
    QStringList Columns() const override { return m_columns; }
    std::vector<QStringList> NextPage() override {
        std::vector<QStringList> page;
        while (m_next < m_rows.size() && int(page.size()) < m_pageSize)
            page.push_back(m_rows[m_next++]);
        return page;
    }
    bool AtEnd() const override { return m_next >= m_rows.size(); }
    QString LastError() const override { return {}; }

private:
    QStringList m_columns;
    std::vector<QStringList> m_rows;
    int m_pageSize;
    size_t m_next = 0;
};

inline std::unique_ptr<IRecordPager> FakeConnection::OpenRecords(const QString& table, const QString& orderColumn,
                                                                 int pageSize) {
    const Table* t = Find(table);
    if (!t) return nullptr;
    const int order = t->columns.indexOf(orderColumn);
    std::vector<QStringList> rows = t->rows;
    if (order >= 0)
        std::stable_sort(rows.begin(), rows.end(),
                         [order](const QStringList& a, const QStringList& b) { return a[order] < b[order]; });
    return std::make_unique<FakePager>(t->columns, std::move(rows), pageSize);
}

// Hands out one prepared connection (or none) and remembers what it was asked for.
class FakeFactory : public IDatabaseFactory {
public:
    std::unique_ptr<IDatabaseConnection> Open(const QString& connectionString) override {
        requests << connectionString;
        return std::move(next);
    }
    std::unique_ptr<IDatabaseConnection> next;
    QStringList requests;
};

} // namespace runtest
