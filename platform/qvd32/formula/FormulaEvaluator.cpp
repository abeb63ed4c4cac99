/*
 * Computes a parsed formula by walking its tree recursively. Each step returns a value with an
 * error code, and an error from a child is passed up unchanged, which ends the evaluation.
 * References, the current time and the host and user names come from the caller's context. Types
 * are checked where a value is used, so the same text may be joined, calculated with or read as a
 * date depending on the operator. The tree must already have the child and argument counts its
 * nodes need, because they are indexed directly.
 */
#include "qvd32/formula/FormulaEvaluator.h"

#include "qvd32/data/DateTimeFormat.h"

#include <QSysInfo>

#include <cmath>
#include <limits>

namespace qvd::formula {

// Reached for references that carry a name instead of an id; this version refuses them all, so
// such a formula ends with a syntax error.
QString IFormulaContext::ReferenceByName(const QString&, int* error) {
    *error = kSyntax;
    return QString();
}

QDateTime IFormulaContext::Now() {
    return QDateTime::currentDateTime();
}

QString IFormulaContext::HostName() {
    return QSysInfo::machineHostName();
}

// When neither variable is set the result is an empty text, not an error.
QString IFormulaContext::UserName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) name = qEnvironmentVariable("LOGNAME");
    return name;
}

namespace {

// The longest text PadLeft may build; beyond it the call fails instead of exhausting memory.
constexpr double kMaxPadLength = 65536;

// The value counts only while error is kOk; on failure it is a default one.
struct Outcome {
    FormulaValue value;
    int error = kOk;
};

Outcome Ok(FormulaValue v) {
    return {std::move(v), kOk};
}

Outcome Err(int code) {
    return {FormulaValue(), code};
}

// Text of a value given to a text function; truth values are refused.
std::optional<QString> TextArg(const FormulaValue& v) {
    if (v.IsBoolean()) return std::nullopt;
    return v.ToText();
}

// Fractions are cut toward zero, so 2.9 gives 2 and -0.5 gives 0, which then passes the callers'
// checks for negative numbers. The limit of 1e15 lies below 2^53, up to which a double holds every
// whole number exactly.
std::optional<qint64> IntegerArg(const FormulaValue& v) {
    const auto n = v.AsNumber();
    if (!n || std::fabs(*n) > 1e15) return std::nullopt;
    return qint64(std::trunc(*n));
}

// The order of the checks decides which error is reported: month 13 with day 45 is a month error.
// Month and year must also be valid before the day is checked, because the length of the month is
// asked from them: 2/29 passes for 2024 and is a day error for 2023.
Outcome MakeDate(qint64 month, qint64 day, qint64 year, qint64 h, qint64 m, qint64 s) {
    if (month < 1 || month > 12) return Err(kMonthRange);
    if (year < 1 || year > 9999) return Err(kYearRange);
    if (day < 1 || day > QDate(int(year), int(month), 1).daysInMonth()) return Err(kDayRange);
    // Time parts have no range codes of their own and share the general argument error.
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return Err(kArgumentType);
    return Ok(FormulaValue::OfDate(QDateTime(QDate(int(year), int(month), int(day)), QTime(int(h), int(m), int(s)))));
}

class Evaluator {
public:
    explicit Evaluator(IFormulaContext& c) : ctx_(c) {}

    Outcome Eval(const FormulaNode& n) {
        switch (n.kind) {
        case FormulaNode::Kind::Number:
            return Ok(FormulaValue::OfNumber(n.number));
        case FormulaNode::Kind::String:
            return Ok(FormulaValue::OfString(n.text));
        case FormulaNode::Kind::Reference: {
            // Starts as kOk, so the context has to write it only on failure.
            int error = kOk;
            QString v = n.refId >= 0 ? ctx_.ReferenceValue(n.refId, &error) : ctx_.ReferenceByName(n.text, &error);
            if (error != kOk) return Err(error);
            return Ok(FormulaValue::OfString(std::move(v)));
        }
        case FormulaNode::Kind::SystemName:
            return Ok(FormulaValue::OfString(ctx_.HostName()));
        case FormulaNode::Kind::UserName:
            return Ok(FormulaValue::OfString(ctx_.UserName()));
        case FormulaNode::Kind::Negate: {
            Outcome o = Eval(*n.children[0]);
            if (o.error) return o;
            // Tested before the numeric reading so that a date reports its own error.
            if (o.value.IsDate()) return Err(kDateOperation);
            const auto v = o.value.AsNumber();
            if (!v) return Err(kInvalidMath);
            return Ok(FormulaValue::OfNumber(-*v));
        }
        case FormulaNode::Kind::Binary:
            return Binary(n);
        case FormulaNode::Kind::If:
            return If(n);
        case FormulaNode::Kind::Call:
            return Call(n);
        }
        return Err(kSyntax);
    }

private:
    static Outcome Arithmetic(FormulaNode::Op op, const FormulaValue& a, const FormulaValue& b) {
        // One text operand is enough to turn + into joining. Reference values arrive as text, so a
        // reference holding 2 plus one holding 3 gives 23, not 5; the number function makes them
        // add. This comes before the date check, so a date can be joined to a text but not added
        // to a number.
        if (op == FormulaNode::Op::Add && (a.IsString() || b.IsString())) {
            if (a.IsBoolean() || b.IsBoolean()) return Err(kInvalidMath);
            return Ok(FormulaValue::OfString(a.ToText() + b.ToText()));
        }
        if (a.IsDate() || b.IsDate()) return Err(kDateOperation);
        const auto x = a.AsNumber();
        const auto y = b.AsNumber();
        if (!x || !y) return Err(kInvalidMath);
        double r = 0;
        switch (op) {
        case FormulaNode::Op::Add:
            r = *x + *y;
            break;
        case FormulaNode::Op::Subtract:
            r = *x - *y;
            break;
        case FormulaNode::Op::Multiply:
            r = *x * *y;
            break;
        case FormulaNode::Op::Divide:
            // Checked ahead of the division so that it reports its own code and not the general
            // one for infinite results.
            if (*y == 0) return Err(kDivisionByZero);
            r = *x / *y;
            break;
        default:
            return Err(kSyntax);
        }
        // Catches overflow: 1e308 * 10 is infinite in a double.
        if (!std::isfinite(r)) return Err(kInvalidMath);
        return Ok(FormulaValue::OfNumber(r));
    }

    // -1, 0, 1; nullopt with *error set when the two cannot be compared.
    static std::optional<int> Compare(const FormulaValue& a, const FormulaValue& b, int* error) {
        // Uses only the less-than operator, so one helper serves truth values, numbers, dates and
        // the result of a text comparison.
        auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        // The types are tried in a fixed order: truth values, dates, numbers, then text. A truth
        // value compares only with another one, false being the smaller.
        if (a.IsBoolean() || b.IsBoolean()) {
            if (a.IsBoolean() && b.IsBoolean()) return sign(int(a.boolean), int(b.boolean));
            *error = kArgumentType;
            return std::nullopt;
        }
        if (a.IsDate() || b.IsDate()) {
            if (a.IsNumber() || b.IsNumber()) {
                *error = kDateOperation;
                return std::nullopt;
            }
            const auto x = a.AsDate();
            const auto y = b.AsDate();
            // Both sides readable as dates compare in time order; if one is not, the pair is
            // compared as text.
            if (x && y) return sign(*x, *y);
            return sign(a.ToText().compare(b.ToText()), 0);
        }
        // A numeric comparison needs at least one real number. Two texts skip this step, so
        // references holding 10 and 9 compare as text and 10 comes first as the smaller.
        if (a.IsNumber() || b.IsNumber()) {
            const auto x = a.AsNumber();
            const auto y = b.AsNumber();
            if (x && y) return sign(*x, *y);
        }
        // Goes by character codes and is case-sensitive, so Z sorts before a.
        return sign(a.ToText().compare(b.ToText()), 0);
    }

    // Both operands are evaluated, whatever the left one gives; if both would fail, the left one's
    // error is reported.
    Outcome Binary(const FormulaNode& n) {
        Outcome l = Eval(*n.children[0]);
        if (l.error) return l;
        Outcome r = Eval(*n.children[1]);
        if (r.error) return r;
        switch (n.op) {
        case FormulaNode::Op::Add:
        case FormulaNode::Op::Subtract:
        case FormulaNode::Op::Multiply:
        case FormulaNode::Op::Divide:
            return Arithmetic(n.op, l.value, r.value);
        default:
            break;
        }
        // What is left are the comparisons: one three-way result is computed, and each operator
        // tests it against 0.
        int error = kOk;
        const auto c = Compare(l.value, r.value, &error);
        if (!c) return Err(error);
        bool b = false;
        switch (n.op) {
        case FormulaNode::Op::Greater:
            b = *c > 0;
            break;
        case FormulaNode::Op::GreaterEqual:
            b = *c >= 0;
            break;
        case FormulaNode::Op::Less:
            b = *c < 0;
            break;
        case FormulaNode::Op::LessEqual:
            b = *c <= 0;
            break;
        case FormulaNode::Op::Equal:
            b = *c == 0;
            break;
        case FormulaNode::Op::NotEqual:
            b = *c != 0;
            break;
        default:
            return Err(kSyntax);
        }
        return Ok(FormulaValue::OfBoolean(b));
    }

    // Only the chosen branch is evaluated, so an error in the other one does not matter.
    Outcome If(const FormulaNode& n) {
        Outcome c = Eval(*n.children[0]);
        if (c.error) return c;
        bool truth = false;
        // A truth value decides directly; anything else needs a numeric reading, where 0 is false
        // and other numbers are true.
        if (c.value.IsBoolean())
            truth = c.value.boolean;
        else if (const auto v = c.value.AsNumber())
            truth = *v != 0;
        else
            return Err(kArgumentType);
        return Eval(*n.children[truth ? 1 : 2]);
    }

    // Arguments are evaluated before the name is looked at, so an error in one of them wins over
    // an unknown function. Names are matched exactly, so the node must hold them in lower case.
    Outcome Call(const FormulaNode& n) {
        std::vector<FormulaValue> args;
        for (const auto& child : n.children) {
            Outcome o = Eval(*child);
            if (o.error) return o;
            args.push_back(std::move(o.value));
        }
        const QString& f = n.text;
        if (f == QLatin1String("date")) return Date(args);
        if (f == QLatin1String("day"))
            return DatePart(args[0], kDayArgument, [](const QDateTime& d) { return d.date().day(); });
        if (f == QLatin1String("month"))
            return DatePart(args[0], kMonthArgument, [](const QDateTime& d) { return d.date().month(); });
        if (f == QLatin1String("year"))
            return DatePart(args[0], kYearArgument, [](const QDateTime& d) { return d.date().year(); });
        if (f == QLatin1String("hour"))
            return DatePart(args[0], kHourArgument, [](const QDateTime& d) { return d.time().hour(); });
        if (f == QLatin1String("minute"))
            return DatePart(args[0], kMinuteArgument, [](const QDateTime& d) { return d.time().minute(); });
        if (f == QLatin1String("second"))
            return DatePart(args[0], kSecondArgument, [](const QDateTime& d) { return d.time().second(); });
        if (f == QLatin1String("formatdate")) return FormatDate(args);
        if (f == QLatin1String("addmonths")) return AddMonths(args);
        if (f == QLatin1String("number")) {
            // A number passes through unchanged and a text is parsed; dates and truth values are
            // refused.
            if (args[0].IsNumber()) return Ok(args[0]);
            if (!args[0].IsString()) return Err(kArgumentType);
            const auto v = ParseNumber(args[0].text);
            if (!v) return Err(kNotANumber);
            return Ok(FormulaValue::OfNumber(*v));
        }
        if (f == QLatin1String("max") || f == QLatin1String("min")) return MaxMin(args, f == QLatin1String("max"));
        if (f == QLatin1String("string")) {
            if (args[0].IsBoolean()) return Err(kStringArgument);
            return Ok(FormulaValue::OfString(args[0].ToText()));
        }
        if (f == QLatin1String("uppercase") || f == QLatin1String("lowercase")) {
            const bool upper = f == QLatin1String("uppercase");
            // Dates are refused here although the string function converts them; a number is taken
            // as its text.
            if (args[0].IsBoolean() || args[0].IsDate()) return Err(upper ? kUppercaseArgument : kLowercaseArgument);
            const QString t = args[0].ToText();
            return Ok(FormulaValue::OfString(upper ? t.toUpper() : t.toLower()));
        }
        if (f == QLatin1String("mid")) {
            const auto s = TextArg(args[0]);
            const auto start = IntegerArg(args[1]);
            const auto len = IntegerArg(args[2]);
            // The start counts from 0: mid of label with start 1 and length 3 gives abe.
            if (!s || !start || !len || *start < 0 || *len < 0) return Err(kMidArgument);
            // Start and length are cut to the text's size, so a start past the end gives an empty
            // text and a length that is too large gives the rest.
            return Ok(FormulaValue::OfString(
                s->mid(qsizetype(std::min<qint64>(*start, s->size())), qsizetype(std::min<qint64>(*len, s->size())))));
        }
        if (f == QLatin1String("left") || f == QLatin1String("right")) {
            const bool left = f == QLatin1String("left");
            const auto s = TextArg(args[0]);
            const auto count = IntegerArg(args[1]);
            if (!s || !count || *count < 0) return Err(left ? kLeftArgument : kRightArgument);
            // A count larger than the text gives the whole text.
            const qsizetype k = qsizetype(std::min<qint64>(*count, s->size()));
            return Ok(FormulaValue::OfString(left ? s->left(k) : s->right(k)));
        }
        if (f == QLatin1String("replacestr")) {
            const auto s = TextArg(args[0]);
            const auto find = TextArg(args[1]);
            const auto repl = TextArg(args[2]);
            if (!s || !find || !repl) return Err(kArgumentType);
            QString r = *s;
            // An empty search text leaves the input as it is; QString would otherwise insert the
            // replacement between the characters.
            if (!find->isEmpty()) r.replace(*find, *repl);
            return Ok(FormulaValue::OfString(r));
        }
        if (f == QLatin1String("padleft")) {
            const auto s = TextArg(args[0]);
            const auto pad = TextArg(args[1]);
            const auto width = args[2].AsNumber();
            // The pad text must not be empty, because its first character is read below.
            if (!s || !pad || pad->isEmpty() || !width || *width > kMaxPadLength) return Err(kArgumentType);
            // Only the first pad character is used: 42 with pad 0 and width 5 gives 00042. A
            // fractional width is cut, a negative one counts as 0, and a text already longer than
            // the width is kept whole.
            return Ok(FormulaValue::OfString(s->rightJustified(qsizetype(std::max(0.0, *width)), pad->at(0))));
        }
        return Err(kUnknownFunction);
    }

    // Without arguments it gives the current time; with one, it takes a date as it is or reads a
    // text; with more, it takes up to six parts in the order month, day, year, hour, minute,
    // second.
    Outcome Date(const std::vector<FormulaValue>& args) {
        if (args.empty()) return Ok(FormulaValue::OfDate(ctx_.Now()));
        if (args.size() == 1) {
            if (args[0].IsDate()) return Ok(args[0]);
            if (!args[0].IsString()) return Err(kArgumentType);
            // The text is month/day/year, so 3/15/2024 is 15 March at midnight. Spaces around the
            // parts are accepted, and a year of 24 means the year 24.
            const QStringList parts = args[0].text.trimmed().split(QLatin1Char('/'));
            if (parts.size() != 3) return Err(kArgumentType);
            qint64 v[3];
            for (int i = 0; i < 3; ++i) {
                bool ok = false;
                v[i] = parts[i].trimmed().toLongLong(&ok);
                if (!ok) return Err(kArgumentType);
            }
            return MakeDate(v[0], v[1], v[2], 0, 0, 0);
        }
        // Parts not given stay 0, which means midnight for the time but a range error for a
        // missing year.
        qint64 v[6] = {0, 0, 0, 0, 0, 0};
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i].IsDate() || args[i].IsBoolean()) return Err(kArgumentType);
            const auto n = IntegerArg(args[i]);
            if (!n) return Err(kArgumentType);
            v[i] = *n;
        }
        return MakeDate(v[0], v[1], v[2], v[3], v[4], v[5]);
    }

    // Shared by the functions that take one part out of a date. The caller passes its own error
    // code, so the message can name the function whose argument was not a date.
    template <class Part> static Outcome DatePart(const FormulaValue& v, int error, Part part) {
        const auto d = v.AsDate();
        if (!d) return Err(error);
        return Ok(FormulaValue::OfNumber(part(*d)));
    }

    static Outcome FormatDate(const std::vector<FormulaValue>& args) {
        const auto d = args[0].AsDate();
        const auto code = IntegerArg(args[1]);
        if (!d || !code || !DateTimeFormat::IsValidCode(int(*code))) return Err(kArgumentType);
        // Without a third argument zeros are kept; only a third argument that truncates to 0 turns
        // this off.
        bool keepZeros = true;
        if (args.size() > 2) {
            const auto z = IntegerArg(args[2]);
            if (!z) return Err(kArgumentType);
            keepZeros = *z != 0;
        }
        return Ok(FormulaValue::OfString(DateTimeFormat::Format(*d, int(*code), keepZeros)));
    }

    static Outcome AddMonths(const std::vector<FormulaValue>& args) {
        const auto d = args[0].AsDate();
        const auto n = IntegerArg(args[1]);
        if (!d || !n || args[1].IsDate()) return Err(kArgumentType);
        // 120000 months are 10000 years, more than the whole range of 1 to 9999, so a larger shift
        // would fail anyway. The check also keeps the number within int for the call below.
        if (std::llabs(*n) > 120000) return Err(kYearRange);
        // One month after 31 January 2024 is 29 February 2024; the time of day is carried over
        // unchanged below.
        const QDate moved = d->date().addMonths(int(*n)); // clamps to the month's last day
        if (!moved.isValid() || moved.year() < 1 || moved.year() > 9999) return Err(kYearRange);
        return Ok(FormulaValue::OfDate(QDateTime(moved, d->time())));
    }

    static Outcome MaxMin(const std::vector<FormulaValue>& args, bool max) {
        const FormulaValue& a = args[0];
        const FormulaValue& b = args[1];
        if (a.IsBoolean() || b.IsBoolean()) return Err(kArgumentType);
        int error = kOk;
        const auto c = Compare(a, b, &error);
        // The comparison's own code is dropped, so a date against a number reports a wrong
        // argument here, not a date operation.
        if (!c) return Err(kArgumentType);
        // On a tie the first argument is picked.
        const FormulaValue& pick = (max ? *c >= 0 : *c <= 0) ? a : b;
        // A number compared with a numeric text gives a number; a date with a date text gives a date.
        if (a.IsNumber() || b.IsNumber()) {
            // A picked text without a numeric reading falls through and is returned as text.
            if (const auto v = pick.AsNumber()) return Ok(FormulaValue::OfNumber(*v));
        }
        if (a.IsDate() || b.IsDate()) {
            if (const auto v = pick.AsDate()) return Ok(FormulaValue::OfDate(*v));
        }
        return Ok(pick);
    }

    // Borrowed from the caller for the length of one evaluation.
    IFormulaContext& ctx_;
};

} // namespace

FormulaResult FormulaEvaluator::Evaluate(const ParsedFormula& formula, IFormulaContext& context) {
    FormulaResult result;
    // A parse error is handed on as it is; a formula without a tree and without an error counts as
    // a syntax error.
    if (formula.error != kOk || !formula.root) {
        result.error = formula.error != kOk ? formula.error : kSyntax;
        return result;
    }
    Outcome o = Evaluator(context).Eval(*formula.root);
    if (o.error != kOk) {
        result.error = o.error;
        return result;
    }
    // Truth values serve only inside a formula, for instance as an If condition; as the final
    // result they are an error.
    if (o.value.IsBoolean()) {
        result.error = kBooleanResult;
        return result;
    }
    // The text has to be taken before the value is moved into the result.
    result.text = o.value.ToText();
    result.value = std::move(o.value);
    return result;
}

FormulaResult FormulaEvaluator::Evaluate(const QString& expression, IFormulaContext& context) {
    return Evaluate(FormulaParser::Parse(expression), context);
}

} // namespace qvd::formula
