/*
 * One left-to-right scan serves both conversions, which differ only in the callback that answers
 * for the text between two braces. ExpandFieldReferences answers with a field name for an operand
 * id, ReplaceFieldReferences with an id for a name. The result is built in a separate string, so
 * replacements are not scanned themselves.
 */
#include "datasources/formula/FormulaReferences.h"

#include "qvd32/data/CFormulaDS.h"
#include "qvd32/label/CQVDLabel.h"

#include <algorithm>

namespace {

// Calls replace(text inside the braces) for every "{...}" outside string literals, as the formula
// language reads them; a non-empty answer replaces the whole reference.
QString RewriteFormulaReferences(const QString& expression,
                                 const std::function<std::optional<QString>(const QString&)>& replace) {
    QString out;
    out.reserve(expression.size());
    qsizetype i = 0;
    while (i < expression.size()) {
        const QChar c = expression[i];
        // A literal is copied whole, quotes included, and ends at the next quote; an unclosed one
        // runs to the end of the text. In "{7}" + {7} only the second reference reaches the
        // callback.
        if (c == u'"') {
            const qsizetype close = expression.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? expression.size() : close + 1;
            out += QStringView(expression).mid(i, end - i);
            i = end;
        } else if (c == u'{') {
            const qsizetype close = expression.indexOf(u'}', i + 1);
            // Without a closing brace there is no reference left to find, so the rest is copied as
            // it stands.
            if (close < 0) {
                out += QStringView(expression).mid(i);
                break;
            }
            const std::optional<QString> replacement = replace(expression.mid(i + 1, close - i - 1));
            out += replacement ? *replacement : expression.mid(i, close - i + 1);
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

void ExpandFieldReferences(const CFormulaDS& source, const CQVDLabel* label, QString& expression) {
    if (!label) return;
    const std::vector<int> ids = source.GetIDs();
    expression = RewriteFormulaReferences(expression, [&](const QString& inside) -> std::optional<QString> {
        bool number = false;
        // toInt alone would also accept "07", which the comparison with the number's own text
        // rejects.
        const int id = inside.toInt(&number);
        // Only the exact stored form "{id}" of an operand: anything else was typed as it stands.
        if (!number || inside != QString::number(id) || std::find(ids.begin(), ids.end(), id) == ids.end())
            return std::nullopt;
        return u'{' + label->GetFieldName(id) + u'}';
    });
}

QString ReplaceFieldReferences(const QString& expression,
                               const std::function<std::optional<int>(const QString&)>& idOf) {
    return RewriteFormulaReferences(expression, [&](const QString& inside) -> std::optional<QString> {
        // Blanks inside the braces do not count for the lookup and vanish on a match: "{ Price }"
        // with id 12 becomes "{12}", while an unknown name keeps its blanks.
        const std::optional<int> id = idOf(inside.trimmed());
        if (!id) return std::nullopt;
        return QStringLiteral("{%1}").arg(*id);
    });
}
