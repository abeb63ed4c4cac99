/*
 * The expression is parsed first, and a syntax error returns before the source is touched. The
 * names it refers to are then resolved to ids through the label, the source receives the matching
 * operand records, and last the expression with its names rewritten to ids.
 */
#include "datasources/formula/StoreFormulaExpression.h"

#include "datasources/formula/FormulaReferences.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/formula/FormulaParser.h"
#include "qvd32/label/CQVDLabel.h"

#include <map>

FormulaStoreResult StoreFormulaExpression(CFormulaDS& source, CQVDLabel* label, const QString& expression,
                                          const std::vector<int>& candidateIds) {
    FormulaStoreResult result;
    const qvd::formula::ParsedFormula parsed = qvd::formula::FormulaParser::Parse(expression);
    if (parsed.error != qvd::formula::kOk) {
        result.error = parsed.error;
        result.errorPosition = parsed.errorPosition;
        return result;
    }
    result.stored = true;
    // A field may be named like a number: in display form "{7}" is then that field, not source 7.
    std::vector<QString> names = parsed.referencedNames;
    for (const int id : parsed.referencedIds) {
        const QString text = QString::number(id);
        for (const int known : candidateIds)
            if (label && label->GetFieldName(known) == text) {
                names.push_back(text);
                break;
            }
    }
    if (names.empty()) {
        source.SetExpression(expression);
        return result;
    }
    std::map<QString, int> idByName;
    std::vector<CFormulaDS::tagOPERANDINFO> records;
    // 0 means not found, which is also the answer for every name when there is no label.
    const auto findId = [&](const QString& name, const std::vector<int>& ids) -> int {
        for (const int id : ids)
            if (label && label->GetFieldName(id) == name) return id;
        return 0;
    };
    for (const QString& name : names) {
        // The source's present operands go first, so when two objects share a field name the one
        // already in use stays linked. This needs the old operands, so SetFieldInfo may run only
        // after the loop.
        int id = findId(name, source.GetIDs());
        if (!id) id = findId(name, candidateIds);
        if (!id) continue;
        idByName.emplace(name, id);
        records.push_back({id, name});
    }
    // The addresses are taken once records is complete, since a growing vector moves its elements
    // and would leave them dangling.
    std::vector<const CFormulaDS::tagOPERANDINFO*> pointers;
    for (const auto& record : records)
        pointers.push_back(&record);
    source.SetFieldInfo(pointers.data(), int(pointers.size()));
    if (label) label->UpdateFormulaSources();
    source.SetExpression(ReplaceFieldReferences(expression, [&](const QString& name) -> std::optional<int> {
        const auto it = idByName.find(name);
        return it == idByName.end() ? std::nullopt : std::optional<int>(it->second);
    }));
    return result;
}
