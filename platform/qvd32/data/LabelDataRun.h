#pragma once
// The data side of a print run, apart from drawing: it works out what every data source prints on each
// label instance. Within an instance every source is evaluated once; after the instance, serial numbers
// step, merge-file cursors (one per file, shared by all its fields) and database cursors (one per
// connection and table) move on. The clock is read once when the run begins. A successful run writes
// the next unused serial values back as the serial numbers' starts.
//
// Use: Begin() once (prompts for values; false = cancelled), then per instance: IsExhausted() when the
// run is data-driven, Value(id) for what the objects need, Advance() after the instance (copies of an
// instance do not advance), and Finish(success) at the end.

#include "qvd32/data/IDatabaseConnection.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CDataSource;
class CDBSource;
class CFileSource;
class IRunDataHost;

// How the run finds the label's sources and database connections without knowing the label class.
class IRunSourceLookup {
public:
    virtual ~IRunSourceLookup() = default;
    virtual CDataSource* FindDataSource(int id) const = 0;
    // The label's database connection of that name (case-insensitive), opened; null when none.
    virtual IDatabaseConnection* FindDatabaseConnection(const QString& name) = 0;
};

struct DataRunOptions {
    qint64 quantity = 1; // the run's total, printed by '@' in serial masks
    QDateTime clock;     // invalid: the system clock when the run begins
    int databasePageSize = 25;
};

class LabelDataRun {
public:
    // sourcesInLabelOrder: ids of the sources the run's objects are bound to, in label order; sources
    // they read (link fields, formula operands) are added behind them.
    LabelDataRun(IRunSourceLookup& lookup, std::vector<int> sourcesInLabelOrder, IRunDataHost* host,
                 DataRunOptions options = {});
    ~LabelDataRun();
    LabelDataRun(const LabelDataRun&) = delete;
    LabelDataRun& operator=(const LabelDataRun&) = delete;

    // Reads the clock, asks for missing merge files and prompted values, opens the cursors. False when
    // the operator cancelled.
    bool Begin();

    // The value of a source in the current instance ("" for a missing source, an exhausted cursor or a
    // failed formula). `code128` keeps function-character escapes in link separators.
    QString Value(int dsId, bool code128 = false);
    // Formula error of the source in this instance (0 when it is no formula or it succeeded).
    int FormulaError(int dsId);
    // Values that replace sources' own in the current instance only (batch data).
    void SetInstanceValues(std::map<int, QString> values);

    // Steps serial numbers and cursors after an instance.
    void Advance();
    // A merge-file or database cursor of the run has no record left.
    bool IsExhausted() const;
    // Cancelled at a prompt or a refused spelling.
    bool IsCancelled() const { return m_cancelled; }
    qint64 InstancesDone() const { return m_instances; }
    QDateTime Clock() const { return m_clock; }
    // The clock to read at Begin instead of the system's (runs that print parts of one job share one).
    void SetClock(const QDateTime& clock) { m_options.clock = clock; }
    // Merge files the operator replaced: old path -> new path (the label remaps its sources).
    const std::map<QString, QString>& ReplacedMergeFiles() const { return m_replacedFiles; }
    // Problems met while reading data (no secrets in them).
    QStringList Errors() const { return m_errors; }
    // The next value of a serial source after the instances so far (what Finish(true) writes back).
    qint64 NextSerialValue(int dsId) const;

    // success: every serial number's start becomes its next unused value. Idempotent.
    void Finish(bool success);

private:
    struct SerialState {
        qint64 current = 0;
        quint32 used = 0;
    };
    struct FileCursor;
    struct DatabaseCursor;

    CDataSource* Find(int id) const;
    void CollectClosure(std::vector<int> roots);
    void Prompt();
    FileCursor& FileCursorFor(const CFileSource& source);
    DatabaseCursor& DatabaseCursorFor(const CDBSource& source);
    SerialState& SerialFor(int id);
    QString Evaluate(CDataSource& ds, bool code128, int& formulaError);
    bool Spelled(const CDataSource& ds, const QString& value);

    IRunSourceLookup& m_lookup;
    IRunDataHost* m_host;
    DataRunOptions m_options;
    std::vector<int> m_sources; // closure in label order
    QDateTime m_clock;
    bool m_begun = false;
    bool m_cancelled = false;
    bool m_finished = false;
    qint64 m_instances = 0;

    std::map<int, SerialState> m_serials;
    std::map<QString, std::unique_ptr<FileCursor>> m_files;         // by case-folded path
    std::map<QString, std::unique_ptr<DatabaseCursor>> m_databases; // by case-folded connection + table
    std::map<QString, QString> m_replacedFiles;
    std::map<int, QString> m_prompted;
    std::map<int, QString> m_overrides;

    // Per instance.
    std::map<std::pair<int, bool>, QString> m_memo;
    std::map<int, int> m_formulaErrors;
    std::vector<int> m_evaluating;
    std::set<QString> m_spellChecked;
    QStringList m_errors;
};
