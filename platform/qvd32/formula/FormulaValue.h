#pragma once
// A value of the formula language: number, text, date-time or truth value.

#include <QDateTime>
#include <QString>

#include <optional>

namespace qvd::formula {

struct FormulaValue {
    enum class Type { Number, String, Date, Boolean };

    Type type = Type::String;
    double number = 0;
    QString text;
    QDateTime date;
    bool boolean = false;

    static FormulaValue OfNumber(double v);
    static FormulaValue OfString(QString s);
    static FormulaValue OfDate(QDateTime d);
    static FormulaValue OfBoolean(bool b);

    bool IsNumber() const { return type == Type::Number; }
    bool IsString() const { return type == Type::String; }
    bool IsDate() const { return type == Type::Date; }
    bool IsBoolean() const { return type == Type::Boolean; }

    // Numbers print without trailing zeros, dates as MM/DD/YYYY, truth values as "1"/"0".
    QString ToText() const;
    // A number, or a text that reads completely as a decimal number.
    std::optional<double> AsNumber() const;
    // A date, or a text of the form M/D/YYYY with an optional H:MM[:SS].
    std::optional<QDateTime> AsDate() const;
};

QString NumberToText(double v);
std::optional<double> ParseNumber(const QString& text);
std::optional<QDateTime> ParseDate(const QString& text);

} // namespace qvd::formula
