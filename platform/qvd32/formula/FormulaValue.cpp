/*
 * Builds formula values and converts them between number, text and date. Each value carries a type
 * tag, and ToText, AsNumber and AsDate choose their conversion by it, passing texts on to
 * ParseNumber and ParseDate. A conversion that does not apply gives nullopt instead of a default.
 */
#include "qvd32/formula/FormulaValue.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace qvd::formula {

// Like the other factories, sets the tag and its one matching field. The rest keep their defaults,
// so read a field only after checking type.
FormulaValue FormulaValue::OfNumber(double v) {
    FormulaValue r;
    r.type = Type::Number;
    r.number = v;
    return r;
}

FormulaValue FormulaValue::OfString(QString s) {
    FormulaValue r;
    r.type = Type::String;
    r.text = std::move(s);
    return r;
}

FormulaValue FormulaValue::OfDate(QDateTime d) {
    FormulaValue r;
    r.type = Type::Date;
    r.date = std::move(d);
    return r;
}

FormulaValue FormulaValue::OfBoolean(bool b) {
    FormulaValue r;
    r.type = Type::Boolean;
    r.boolean = b;
    return r;
}

QString NumberToText(double v) {
    // Infinity and NaN have no text form and print as nothing.
    if (!std::isfinite(v)) return QString();
    if (v == 0) return QStringLiteral("0"); // also -0
    // Below 9e15 whole numbers are exact in a double and fit qint64, so they skip the rounding and
    // trimming below.
    if (std::fabs(v) < 9e15 && v == std::trunc(v)) return QString::number(qint64(v));
    // Ten decimals hide binary noise: 0.1+0.2 prints as "0.3". A tiny negative such as -1e-12
    // trims down to "-0", which is corrected at the end.
    QString s = QString::number(v, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

std::optional<double> ParseNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    // The pattern comes first so that words such as "inf" or "nan" are not taken as numbers.
    // Overflow, as in "1e999", is refused after conversion.
    if (!pattern.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<QDateTime> ParseDate(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // Captures are month, day, year, while QDate wants the year first. Years are taken literally:
    // "1/2/24" is the year 24.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const QTime t(m.captured(4).isEmpty() ? 0 : m.captured(4).toInt(),
                  m.captured(5).isEmpty() ? 0 : m.captured(5).toInt(),
                  m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // The pattern checks digits only, so "2/30/2024" or an hour of 24 is refused here.
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return QDateTime(d, t);
}

QString FormulaValue::ToText() const {
    switch (type) {
    case Type::Number:
        return NumberToText(number);
    case Type::String:
        return text;
    case Type::Date:
        // The time of day is dropped, so a date turned into text and back returns at midnight.
        return date.date().toString(QStringLiteral("MM/dd/yyyy"));
    case Type::Boolean:
        return boolean ? QStringLiteral("1") : QStringLiteral("0");
    }
    return QString();
}

std::optional<double> FormulaValue::AsNumber() const {
    if (type == Type::Number) return number;
    if (type == Type::String) return ParseNumber(text);
    // Dates and truth values are not numbers, even though a truth value prints as "1" or "0".
    return std::nullopt;
}

std::optional<QDateTime> FormulaValue::AsDate() const {
    if (type == Type::Date) return date;
    if (type == Type::String) return ParseDate(text);
    return std::nullopt;
}

} // namespace qvd::formula
