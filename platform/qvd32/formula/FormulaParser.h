#pragma once
// The formula language's parser: one grammar for the engine's evaluation and the editors' validation.
//
//   expr  := add [(> | >= | < | <= | = | !=) add]
//   add   := mul {(+ | -) mul}          mul := unary {(* | /) unary}        unary := [-] prim
//   prim  := number | "text" | {id} | {field name} | <<sysName>> | <<UserName>> | name(args)
//          | If(expr) then(expr) Else(expr) | (expr)
//
// Keywords and function names are case-insensitive. Unknown functions and wrong argument counts are
// found here, so a validator reports them without evaluating.

#include "qvd32/formula/FormulaError.h"

#include <QString>

#include <memory>
#include <vector>

namespace qvd::formula {

struct FormulaNode {
    enum class Kind { Number, String, Reference, SystemName, UserName, Negate, Binary, Call, If };
    enum class Op { None, Add, Subtract, Multiply, Divide, Greater, GreaterEqual, Less, LessEqual, Equal, NotEqual };

    Kind kind = Kind::Number;
    Op op = Op::None;
    double number = 0;
    QString text;     // string literal, function name (lower case) or reference text
    int refId = -1;   // stored-form reference {id}; -1 for a reference by field name
    int position = 0; // offset in the expression, for error reports
    std::vector<std::unique_ptr<FormulaNode>> children;
};

struct ParsedFormula {
    std::unique_ptr<FormulaNode> root; // null on error
    int error = kOk;
    int errorPosition = -1;
    std::vector<int> referencedIds;       // {id} references in text order, repeats removed
    std::vector<QString> referencedNames; // {name} references in text order, repeats removed
};

class FormulaParser {
public:
    static ParsedFormula Parse(const QString& expression);
    // Whether name (any case) is a function of the language.
    static bool IsFunction(const QString& name);
};

} // namespace qvd::formula
