/*
 * Evaluates an expression against the current values of other sources. GetData hands the evaluator
 * a ScreenContext, which finds each referenced id through m_links and asks that source for its
 * current data. Ids live both in the operand records and as "{id}" in the expression, so RemapIds
 * changes the two together. A failure is reported through m_errorCode, which belongs to the latest
 * evaluation.
 */
#include "qvd32/data/CFormulaDS.h"

#include "qvd32/data/EvaluationGuard.h"
#include "qvd32/formula/FormulaEvaluator.h"
#include "qvd32/objects/ObjectStream.h"

#include <QRegularExpression>

#include <algorithm>

FW_IMPLEMENT_SERIAL(CFormulaDS, CDataSource, objstream::kSchema)

namespace {

constexpr quint32 kMaxOperands = 1u << 16;

// Reads other sources' values as they stand on screen.
class ScreenContext : public qvd::formula::IFormulaContext {
public:
    explicit ScreenContext(const SourceLinks& links) : m_links(links) {}
    QString ReferenceValue(int dsId, int* error) override {
        const CDataSource* ds = m_links.Find(dsId);
        if (!ds) return QString(); // a missing source reads as empty
        EvaluationGuard guard(ds);
        if (!guard.Entered()) {
            *error = qvd::formula::kSyntax;
            return QString();
        }
        QString v = ds->GetCurrentData();
        // The code is read after GetCurrentData because that call sets it. Passing it on tells the
        // evaluator that the referenced formula failed, which its empty text alone would not show.
        if (const auto* f = dynamic_cast<const CFormulaDS*>(ds); f && f->GetErrorCode() != 0)
            *error = f->GetErrorCode();
        return v;
    }

private:
    const SourceLinks& m_links;
};

} // namespace

std::unique_ptr<CDataSource> CFormulaDS::Clone() const {
    return std::unique_ptr<CDataSource>(new CFormulaDS(*this));
}

int CFormulaDS::GetFieldInfo(tagOPERANDINFO* buf) const {
    if (buf)
        for (size_t i = 0; i < m_operands.size(); ++i)
            buf[i] = m_operands[i];
    return int(m_operands.size());
}

void CFormulaDS::SetFieldInfo(const tagOPERANDINFO* const* arr, int count) {
    // The list is built aside, so entries of arr may point into m_operands while they are copied.
    // A null arr gives an empty list, and null entries are skipped.
    std::vector<tagOPERANDINFO> operands;
    for (int i = 0; arr && i < count; ++i)
        if (arr[i]) operands.push_back(*arr[i]);
    m_operands = std::move(operands);
}

std::vector<int> CFormulaDS::GetIDs() const {
    std::vector<int> ids;
    for (const auto& op : m_operands)
        ids.push_back(op.id);
    return ids;
}

std::vector<int> CFormulaDS::GetDSs() const {
    std::vector<int> ids = GetIDs();
    // Operand ids come first, in record order and with their duplicates. Operands 3 and 5 with the
    // expression "{5}+{7}" give 3, 5, 7.
    for (int id : qvd::formula::FormulaParser::Parse(m_expression).referencedIds)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

void CFormulaDS::SetDataSources(const std::vector<CDataSource*>& inOperandOrder) {
    // The pointers are paired by position with GetIDs, not with the longer list of GetDSs.
    m_links.Set(GetIDs(), inOperandOrder);
}

void CFormulaDS::RemapIds(const std::map<int, int>& newIds) {
    for (auto& op : m_operands) {
        // Each record is looked up once by its old id, so a swap works: with 1 to 2 and 2 to 1, a
        // record with id 1 ends as 2 and is not mapped back.
        const auto it = newIds.find(op.id);
        if (it != newIds.end()) op.id = it->second;
    }
    static const QRegularExpression token(QStringLiteral("\\{\\s*(\\d+)\\s*\\}"));
    QString out;
    qsizetype last = 0;
    auto it = token.globalMatch(m_expression);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int id = m.captured(1).toInt(&ok);
        const auto mapped = ok ? newIds.find(id) : newIds.end();
        // The result goes into a separate string, so a new id is never matched again: "{ 1 }+{2}"
        // with 1 to 2 and 2 to 3 becomes "{2}+{3}". An id that is unmapped or too large for an int
        // keeps its original text, inner spaces included.
        out += m_expression.mid(last, m.capturedStart() - last);
        out += mapped == newIds.end() ? m.captured(0) : QStringLiteral("{%1}").arg(mapped->second);
        last = m.capturedEnd();
    }
    out += m_expression.mid(last);
    m_expression = out;
}

QString CFormulaDS::GetData(bool) const {
    EvaluationGuard guard(this);
    if (!guard.Entered()) {
        // A refused evaluation also sets the code, so a result from an earlier call cannot be
        // mistaken for this one.
        m_errorCode = qvd::formula::kSyntax;
        return QString();
    }
    ScreenContext context(m_links);
    const qvd::formula::FormulaResult r = qvd::formula::FormulaEvaluator::Evaluate(m_expression, context);
    m_errorCode = r.error;
    return r.text;
}

void CFormulaDS::Create() {
    CDataSource::Create();
    m_expression.clear();
    m_operands.clear();
    m_errorCode = 0;
}

void CFormulaDS::Create(const CDataSource* from, bool toDefaults) {
    if (!from) {
        Create();
        return;
    }
    // There are no class defaults for formulas, so this call changes nothing.
    if (toDefaults) return;
    CopyCommon(*from);
    if (const auto* formula = dynamic_cast<const CFormulaDS*>(from)) {
        m_expression = formula->m_expression;
        m_operands = formula->m_operands;
    }
}

void CFormulaDS::SerializeKind(fw::Archive& ar) {
    using namespace objstream;
    Xfer(ar, m_expression);
    const quint32 n = XferCount(ar, quint32(m_operands.size()), kMaxOperands);
    if (ar.IsStoring()) {
        for (auto& op : m_operands) {
            Xfer(ar, op.id);
            Xfer(ar, op.fieldName);
        }
        return;
    }
    // The present operands stay in place until the last record has been read. Each record is read
    // as id, then field name, matching the storing branch.
    std::vector<tagOPERANDINFO> operands;
    for (quint32 i = 0; i < n; ++i) {
        tagOPERANDINFO op;
        Xfer(ar, op.id);
        Xfer(ar, op.fieldName);
        operands.push_back(std::move(op));
    }
    m_operands = std::move(operands);
    // The old code described the expression that has just been replaced.
    m_errorCode = 0;
}

bool CFormulaDS::SameSettings(const CDataSource& other) const {
    const auto* o = dynamic_cast<const CFormulaDS*>(&other);
    return o && CDataSource::SameSettings(other) && m_expression == o->m_expression && m_operands == o->m_operands;
}
