#pragma once
// The two written forms of a formula's references to other data objects of its label: "{field name}" in
// the editors, "{data-source id}" in the stored expression. Both conversions run over the text once, so a
// field name that looks like another id, or a name inside a replacement, is never replaced again; text in
// string literals is never touched.

#include <QString>

#include <functional>
#include <optional>

class CFormulaDS;
class CQVDLabel;

// Turns a stored expression into display form: each "{id}" of the source's operand ids becomes "{" + the
// id's current field name in the label + "}", so renamed fields show their new names.
void ExpandFieldReferences(const CFormulaDS& source, const CQVDLabel* label, QString& expression);

// Rewrites every reference "{text}" outside string literals whose trimmed text idOf maps to an id as
// "{id}"; other references stay as written.
QString ReplaceFieldReferences(const QString& expression,
                               const std::function<std::optional<int>(const QString&)>& idOf);
