/*
 * Works out the data of a print run one label instance at a time. The constructor gathers the
 * sources, Begin opens the cursors and prompts, and Value answers from overrides, prompted values,
 * the memo or Evaluate, in that order. Evaluate calls back into Value for links and formulas, with
 * m_evaluating as the stack that reveals cycles. Advance moves serials and cursors and drops what
 * was remembered for the instance. Serial sources themselves change only in Finish.
 */
#include "qvd32/data/LabelDataRun.h"

#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/data/IRunDataHost.h"
#include "qvd32/data/MergeFile.h"
#include "qvd32/data/SerialMask.h"
#include "qvd32/data/merge/MergeFileReader.h"
#include "qvd32/formula/FormulaEvaluator.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A prompted value that breaks its format is asked for again this many times before the run gives up.
constexpr int kPromptAttempts = 3;

} // namespace

// The read position in one merge file. Enter starts the record at line, Fields reads it on demand,
// and Advance counts instances until the record is used up.
struct LabelDataRun::FileCursor {
    QString path;
    std::unique_ptr<MergeFileReader> reader; // null: the file cannot be read
    qint64 line = 0;
    int repeatType = CFileSource::kRepeatFixed;
    int repeatCount = 1;
    int repeatField = -1;
    qint64 uses = 1; // instances the current record serves
    qint64 used = 0;
    // The current record's values, read when a value is asked for: moving over records unseen (a range of
    // a print that starts further on) reads nothing.
    QStringList fields;
    bool loaded = false;
    bool exhausted = false;
    bool cutShort = false; // the file ended sooner than when the run began
    bool cutShortReported = false;

    void Enter() {
        fields.clear();
        loaded = false;
        used = 0;
        // A file that cannot be read counts as exhausted from the start, as does a start record
        // past the end.
        if (!reader || line >= reader->LineCount()) {
            exhausted = true;
            return;
        }
        // A repeat count held in the data forces the record to be read now; a fixed count leaves
        // it unread.
        if (repeatType == CFileSource::kRepeatFromField) {
            const QStringList& values = Fields();
            const auto n = repeatField >= 0 && repeatField < values.size()
                               ? MergeFile::LeadingInteger(values[repeatField])
                               : std::nullopt;
            // A missing field, a text without a number and a count of zero or less all serve one
            // instance.
            uses = n && *n > 0 ? *n : 1;
        } else {
            uses = std::max(repeatCount, 1);
        }
    }

    const QStringList& Fields() {
        if (loaded || exhausted || !reader) return fields;
        // Set before the read, so a line that fails is not tried again.
        loaded = true;
        if (const std::optional<QString> text = reader->Line(line)) {
            fields = MergeFile::SplitLine(*text);
        } else {
            // The records after this one cannot be trusted either: the data ends here.
            cutShort = true;
            exhausted = true;
        }
        return fields;
    }

    void Advance() {
        if (exhausted) return;
        // With uses 3, the first two calls return here and the third moves to the next record.
        if (++used < uses) return;
        ++line;
        Enter();
    }
};

// A queue of fetched rows whose front is the current record.
struct LabelDataRun::DatabaseCursor {
    std::unique_ptr<IRecordPager> pager;
    QStringList columns;
    std::deque<QStringList> rows;
    bool exhausted = false;

    void Fill() {
        while (rows.empty() && pager && !pager->AtEnd()) {
            std::vector<QStringList> page = pager->NextPage();
            // An empty page also means an error, so the loop must stop here even if the pager does
            // not report its end.
            if (page.empty()) break;
            for (auto& r : page)
                rows.push_back(std::move(r));
        }
        exhausted = rows.empty();
    }

    QString Column(const QString& name) const {
        if (exhausted || rows.empty()) return QString();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i < rows.front().size() ? rows.front()[i] : QString();
        return QString();
    }

    void Advance() {
        if (exhausted) return;
        rows.pop_front();
        // Fetching as soon as the last row is gone lets exhausted be right before the next
        // instance starts.
        Fill();
    }
};

LabelDataRun::LabelDataRun(IRunSourceLookup& lookup, std::vector<int> sourcesInLabelOrder, IRunDataHost* host,
                           DataRunOptions options)
    : m_lookup(lookup), m_host(host), m_options(std::move(options)) {
    CollectClosure(std::move(sourcesInLabelOrder));
}

LabelDataRun::~LabelDataRun() = default;

CDataSource* LabelDataRun::Find(int id) const {
    // Ids of zero or less mean no source and never reach the lookup.
    return id > 0 ? m_lookup.FindDataSource(id) : nullptr;
}

// Walks the references breadth first, so the roots keep their order and operands follow. Roots 5
// and 2, where 5 reads 9 and 2, give 5, 2, 9.
void LabelDataRun::CollectClosure(std::vector<int> roots) {
    std::set<int> seen;
    std::deque<int> queue(roots.begin(), roots.end());
    while (!queue.empty()) {
        const int id = queue.front();
        queue.pop_front();
        // Skips repeated ids, which also ends the walk when sources refer to each other in a
        // circle.
        if (!seen.insert(id).second) continue;
        const CDataSource* ds = Find(id);
        if (!ds) continue;
        m_sources.push_back(id);
        for (int ref : ds->GetDSs())
            queue.push_back(ref);
    }
}

bool LabelDataRun::Begin() {
    // A second call repeats the first outcome without prompting again.
    if (m_begun) return !m_cancelled;
    m_begun = true;
    m_clock = m_options.clock.isValid() ? m_options.clock : QDateTime::currentDateTime();
    // Cursors open in label order, so the first source of a file decides its start record.
    for (int id : m_sources) {
        CDataSource* ds = Find(id);
        if (auto* file = dynamic_cast<CFileSource*>(ds))
            FileCursorFor(*file);
        else if (auto* db = dynamic_cast<CDBSource*>(ds))
            DatabaseCursorFor(*db);
        else if (dynamic_cast<CSerialNumber*>(ds))
            SerialFor(id);
    }
    // Runs after the cursors are open, so questions about missing merge files come before the
    // prompts.
    Prompt();
    return !m_cancelled;
}

void LabelDataRun::Prompt() {
    for (int id : m_sources) {
        CDataSource* ds = Find(id);
        if (!ds || !ds->GetPromptAtPrint() || !ds->CanPromptAtPrint()) continue;
        if (!m_host) continue; // nobody to ask: the source keeps its own value
        QString value = ds->GetCurrentData();
        bool accepted = false;
        // The value lives outside the loop, so a refused entry comes back as the next suggestion.
        // Cancelling and using up the attempts both end the run.
        for (int attempt = 0; attempt < kPromptAttempts && !accepted; ++attempt) {
            if (!m_host->PromptForValue(*ds, ds->GetPromptFieldFormat(), value)) break;
            accepted = ds->GetPromptFieldFormat().IsValid(value);
        }
        if (!accepted) {
            m_cancelled = true;
            return;
        }
        m_prompted[id] = value;
    }
}

// Returns the one cursor for the stored path, creating it on first use. The start record and
// repeat settings of the source that creates it hold for all later sources of that path.
LabelDataRun::FileCursor& LabelDataRun::FileCursorFor(const CFileSource& source) {
    const QString key = source.GetPath().toCaseFolded();
    auto& slot = m_files[key];
    if (slot) return *slot;
    slot = std::make_unique<FileCursor>();
    FileCursor& c = *slot;
    c.path = source.GetResolvedPath();
    if (!QFileInfo::exists(c.path) && m_host) {
        QString replacement = c.path;
        if (m_host->ReplaceMissingMergeFile(replacement) && replacement != c.path) {
            // Keyed by the stored path: the label remaps the sources that store it.
            m_replacedFiles[source.GetPath()] = replacement;
            c.path = replacement;
        }
    }
    c.reader = MergeFileReader::Open(c.path, m_host ? m_host->IndexMergeFile(c.path) : MergeFileIndex::Build(c.path));
    // The run keeps the cursor without a reader; Enter below then marks it exhausted and its
    // fields read as empty.
    if (!c.reader) m_errors << QStringLiteral("The merge file %1 cannot be read.").arg(c.path);
    c.line = source.GetStartRecord();
    c.repeatType = source.GetRepeatType();
    c.repeatCount = source.GetRepeatCount();
    c.repeatField = source.GetRepeatFieldIndex();
    // Has to follow the assignments above, since it uses the line and the repeat settings.
    c.Enter();
    return c;
}

LabelDataRun::DatabaseCursor& LabelDataRun::DatabaseCursorFor(const CDBSource& source) {
    // The null character keeps the two names apart: ab with c and a with bc would otherwise share
    // a key.
    const QString key = source.GetDataSourceName().toCaseFolded() + QChar(0) + source.GetTable().toCaseFolded();
    auto& slot = m_databases[key];
    if (slot) return *slot;
    slot = std::make_unique<DatabaseCursor>();
    DatabaseCursor& c = *slot;
    IDatabaseConnection* connection = m_lookup.FindDatabaseConnection(source.GetDataSourceName());
    if (!connection) {
        m_errors << QStringLiteral("The database connection %1 is not available.").arg(source.GetDataSourceName());
        c.exhausted = true;
        return c;
    }
    const QStringList columns = connection->Columns(source.GetTable());
    // Records come in the order of the table's first column, as the record picker shows them.
    c.pager = columns.isEmpty() ? nullptr
                                : connection->OpenRecords(source.GetTable(), columns.front(),
                                                          std::max(1, m_options.databasePageSize));
    if (!c.pager) {
        m_errors << QStringLiteral("The table %1 cannot be read: %2").arg(source.GetTable(), connection->LastError());
        c.exhausted = true;
        return c;
    }
    c.columns = c.pager->Columns();
    // Loading the first page now shows an empty table as exhausted before any label is printed.
    c.Fill();
    return c;
}

// Copies the start on first use. From then on the run steps this state and leaves the source alone
// until Finish.
LabelDataRun::SerialState& LabelDataRun::SerialFor(int id) {
    auto it = m_serials.find(id);
    if (it != m_serials.end()) return it->second;
    SerialState s;
    if (const auto* serial = dynamic_cast<const CSerialNumber*>(Find(id))) s.current = serial->start;
    return m_serials.emplace(id, s).first->second;
}

QString LabelDataRun::Value(int dsId, bool code128) {
    if (!m_begun) Begin();
    if (m_cancelled) return QString();
    // Instance values win over prompted ones, and both return before the memo, the evaluation and
    // the spell check.
    if (const auto it = m_overrides.find(dsId); it != m_overrides.end()) return it->second;
    if (const auto it = m_prompted.find(dsId); it != m_prompted.end()) return it->second;
    CDataSource* ds = Find(dsId);
    if (!ds) return QString();
    // The flag matters only to links, so other kinds share one memo entry for both settings.
    if (ds->GetKind() != kSourceLink) code128 = false;
    const auto key = std::make_pair(dsId, code128);
    if (const auto it = m_memo.find(key); it != m_memo.end()) return it->second;
    // Reached when a link leads back to a source still on the stack, for example 4 reads 7 and 7
    // reads 4. Without this test the calls would recurse without end.
    if (std::find(m_evaluating.begin(), m_evaluating.end(), dsId) != m_evaluating.end()) {
        m_formulaErrors[dsId] = qvd::formula::kSyntax; // a reference cycle
        return QString();
    }
    m_evaluating.push_back(dsId);
    int formulaError = 0;
    QString value = Evaluate(*ds, code128, formulaError);
    m_evaluating.pop_back();
    if (formulaError) {
        m_formulaErrors[dsId] = formulaError;
        value.clear();
    }
    // A refused text is not remembered, and the run is cancelled by then, so later calls also
    // return empty.
    if (!Spelled(*ds, value)) return QString();
    m_memo[key] = value;
    return value;
}

int LabelDataRun::FormulaError(int dsId) {
    // The error is known only after an evaluation, so one is made when the memo has none for this
    // instance.
    if (!m_memo.count({dsId, false})) Value(dsId);
    const auto it = m_formulaErrors.find(dsId);
    return it == m_formulaErrors.end() ? 0 : it->second;
}

namespace {

// Lets formulas read operands through the run, sharing its memo, and gives them the run's clock,
// so the time does not drift between labels.
class RunFormulaContext : public qvd::formula::IFormulaContext {
public:
    using ValueFn = std::function<QString(int, int*)>;
    RunFormulaContext(ValueFn value, QDateTime clock) : m_value(std::move(value)), m_clock(std::move(clock)) {}
    QString ReferenceValue(int dsId, int* error) override { return m_value(dsId, error); }
    QDateTime Now() override { return m_clock; }

private:
    ValueFn m_value;
    QDateTime m_clock;
};

} // namespace

QString LabelDataRun::Evaluate(CDataSource& ds, bool code128, int& formulaError) {
    switch (ds.GetKind()) {
    case kSourceDateTime:
        return static_cast<CDateTime&>(ds).FormatAt(m_clock);
    case kSourceSerialNumber: {
        auto& serial = static_cast<CSerialNumber&>(ds);
        // Uses the run's own running value and total, not the value the source shows on screen.
        return SerialMask::Format(serial.GetMask(), SerialFor(ds.GetID()).current, m_options.quantity);
    }
    case kSourceMergeFile: {
        auto& file = static_cast<CFileSource&>(ds);
        FileCursor& c = FileCursorFor(file);
        const QStringList& fields = c.Fields();
        // Must follow the call to Fields, because the read is what sets cutShort. The second flag
        // limits the message to one per file.
        if (c.cutShort && !c.cutShortReported) {
            m_errors << QStringLiteral("The merge file %1 changed while it was read.").arg(c.path);
            c.cutShortReported = true;
        }
        const int index = file.GetFieldIndex();
        return index >= 0 && index < fields.size() ? fields[index] : QString();
    }
    case kSourceDatabase: {
        auto& db = static_cast<CDBSource&>(ds);
        return DatabaseCursorFor(db).Column(db.GetDataField());
    }
    case kSourceLink: {
        auto& multi = static_cast<CMultiSource&>(ds);
        // A link without fields prints its stored data; the qualified call bypasses the override.
        if (multi.GetNumFields() == 0) return multi.CDataSource::GetData();
        return CMultiSource::Join(
            multi.GetFields(), [this](int id) { return Value(id); }, code128);
    }
    case kSourceFormula: {
        auto& formula = static_cast<CFormulaDS&>(ds);
        RunFormulaContext context(
            [this](int id, int* error) {
                // Tested before calling Value, which would file the error under the operand
                // although that is still being evaluated.
                if (std::find(m_evaluating.begin(), m_evaluating.end(), id) != m_evaluating.end()) {
                    *error = qvd::formula::kSyntax;
                    return QString();
                }
                QString v = Value(id);
                // An operand that is itself a failed formula passes its error code on to the
                // evaluator.
                if (const auto it = m_formulaErrors.find(id); it != m_formulaErrors.end() && it->second)
                    *error = it->second;
                return v;
            },
            m_clock);
        const auto result = qvd::formula::FormulaEvaluator::Evaluate(formula.GetExpression(), context);
        formulaError = result.error;
        formula.SetErrorCode(result.error);
        return result.text;
    }
    default:
        return ds.CDataSource::GetData();
    }
}

bool LabelDataRun::Spelled(const CDataSource& ds, const QString& value) {
    if (!ds.IsSpellChecked() || !m_host || value.isEmpty()) return true;
    // Accepted texts are kept for the whole run, as Advance does not clear them: a word repeated
    // on 500 labels is asked about once.
    if (m_spellChecked.count(value)) return true;
    if (!m_host->CheckSpelling(value)) {
        m_cancelled = true;
        return false;
    }
    m_spellChecked.insert(value);
    return true;
}

void LabelDataRun::SetInstanceValues(std::map<int, QString> values) {
    m_overrides = std::move(values);
    // Links and formulas may have been worked out from the values just replaced, so they must be
    // evaluated again.
    m_memo.clear();
    m_formulaErrors.clear();
}

void LabelDataRun::Advance() {
    if (!m_begun) Begin();
    for (auto& [id, state] : m_serials) {
        const auto* serial = dynamic_cast<const CSerialNumber*>(Find(id));
        if (!serial) continue;
        // Start 10, increment 5 and repeat 2 print 10, 10, 15, 15. Each serial of the run steps,
        // whether or not its value was asked for.
        if (++state.used >= serial->EffectiveRepeat()) {
            state.current = serial->Step(state.current);
            state.used = 0;
        }
    }
    for (auto& [key, cursor] : m_files)
        cursor->Advance();
    for (auto& [key, cursor] : m_databases)
        cursor->Advance();
    // Everything remembered belonged to the old positions; kept, it would print the previous
    // label's data again.
    m_memo.clear();
    m_formulaErrors.clear();
    m_overrides.clear();
    ++m_instances;
}

// The first cursor to run out ends the data, however much the others hold. Without cursors the
// answer is always false.
bool LabelDataRun::IsExhausted() const {
    for (const auto& [key, cursor] : m_files)
        if (cursor->exhausted) return true;
    for (const auto& [key, cursor] : m_databases)
        if (cursor->exhausted) return true;
    return false;
}

qint64 LabelDataRun::NextSerialValue(int dsId) const {
    const auto* serial = dynamic_cast<const CSerialNumber*>(Find(dsId));
    const auto it = m_serials.find(dsId);
    if (!serial) return 0;
    if (it == m_serials.end()) return serial->start;
    // A value already printed counts as used even if its repeats are not finished. From 10 with
    // increment 1 and repeat 3, three instances leave 11 and four leave 12.
    return it->second.used > 0 ? serial->Step(it->second.current) : it->second.current;
}

void LabelDataRun::Finish(bool success) {
    if (m_finished) return;
    // Set even for a failed run, so a later call with success writes nothing back.
    m_finished = true;
    if (!success) return;
    for (const auto& [id, state] : m_serials) {
        auto* serial = dynamic_cast<CSerialNumber*>(Find(id));
        if (!serial) continue;
        serial->start = NextSerialValue(id);
        // Brings the shown value in line with the new start.
        serial->Refresh();
    }
}
