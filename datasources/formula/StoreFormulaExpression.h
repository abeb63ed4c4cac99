#pragma once
// Writes an expression typed in display form ("{field name}") into a formula source in its stored form
// ("{id}") with one operand record per referenced object, once the formula language accepts it.

#include <QString>

#include <vector>

class CFormulaDS;
class CQVDLabel;

struct FormulaStoreResult {
    bool stored = false;
    int error = 0;          // the formula error code when not stored (0 when the parser has none)
    int errorPosition = -1; // character offset of the error in the expression
};

// A name is looked up first among the source's operands (the first whose id has that field name), then
// among candidateIds in order; a name found nowhere keeps its text and gets no record. Nothing is changed
// when the expression is invalid. With no references the operand records are left as they are.
FormulaStoreResult StoreFormulaExpression(CFormulaDS& source, CQVDLabel* label, const QString& expression,
                                          const std::vector<int>& candidateIds);
