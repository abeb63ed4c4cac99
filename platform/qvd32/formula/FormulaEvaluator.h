#pragma once
// Evaluates a parsed formula. Nothing is thrown: a failure gives an empty text and an error code.

#include "qvd32/formula/FormulaParser.h"
#include "qvd32/formula/FormulaValue.h"

#include <QDateTime>
#include <QString>

namespace qvd::formula {

// What a formula can read from its surroundings.
class IFormulaContext {
public:
    virtual ~IFormulaContext() = default;
    // The value of another data source in this label instance; *error != 0 fails the formula with that
    // code (a reference cycle gives kSyntax).
    virtual QString ReferenceValue(int dsId, int* error) = 0;
    // A reference written with a field name (the editors' display form); the engine stores ids only.
    virtual QString ReferenceByName(const QString& name, int* error);
    virtual QDateTime Now();
    virtual QString HostName();
    virtual QString UserName();
};

struct FormulaResult {
    QString text; // empty on error
    int error = kOk;
    FormulaValue value;
};

class FormulaEvaluator {
public:
    static FormulaResult Evaluate(const ParsedFormula& formula, IFormulaContext& context);
    static FormulaResult Evaluate(const QString& expression, IFormulaContext& context);
};

} // namespace qvd::formula
