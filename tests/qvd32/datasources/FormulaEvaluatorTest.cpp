/*
 * Checks the formula language from text to result: tables pair an expression with the text or the
 * error code it must give, and Eval runs each one against a FixedContext. That context stands in
 * for the label and the system by supplying reference values, the clock and the host and user
 * names, so results do not depend on the machine. The parser tests look at what is found without
 * evaluating, namely references, the error position and the limits on size and nesting.
 */
#include "qvd32/formula/FormulaEvaluator.h"

#include <gtest/gtest.h>

#include <map>

using namespace qvd::formula;

namespace {

// A context with preset answers. A test fills values and errors by source id before it evaluates.
class FixedContext : public IFormulaContext {
public:
    std::map<int, QString> values;
    std::map<int, int> errors;
    // Writes to error just when one is planned for the id, and returns the value even then, so the
    // evaluator has to look at the error itself. An id without a value gives an empty text, the
    // same as a source that does not exist.
    QString ReferenceValue(int dsId, int* error) override {
        if (auto it = errors.find(dsId); it != errors.end()) *error = it->second;
        auto it = values.find(dsId);
        return it == values.end() ? QString() : it->second;
    }
    // The expected results of Date() and Hour(Date()) are tied to this moment, March 7, 2026 at
    // 09:05:03.
    QDateTime Now() override { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)); }
    QString HostName() override { return QStringLiteral("MyComp"); }
    QString UserName() override { return QStringLiteral("Administrator"); }
};

struct Case {
    const char* expression;
    const char* expected;
};

// Builds a new context for each expression, so no evaluation can affect the next. The ids give a
// whole number, a word, a decimal and a date, all as text, because a reference delivers text.
FormulaResult Eval(const QString& expression) {
    FixedContext context;
    context.values = {{3, "17"}, {4, "Widget"}, {5, "2.5"}, {6, "11/10/2004"}};
    return FormulaEvaluator::Evaluate(expression, context);
}

} // namespace

// The examples the formula editors show with every function.
TEST(FormulaEvaluator, CatalogueExamples) {
    // Date takes month, day, year, so the day of Date(10,11,2004) is 11. Positions in Mid count
    // from 0: starting at 1 and taking two characters of abcd gives bc. The last argument of
    // PadLeft is the total width, so abcd padded to 5 gains one dash.
    const Case cases[] = {
        {"Day(Date(10,11,2004))", "11"},
        {"Month(Date(10,11,2004))", "10"},
        {"Year(Date(10,11,2004))", "2004"},
        {"FormatDate(Date(11,10,2004),2,0)", "11-04"},
        {"AddMonths(Date(\"2/29/2004\"), 3)", "05/29/2004"},
        {"If(200>100) then(\"Hello\") Else(\"HI\")", "Hello"},
        {"Number(\"200\")", "200"},
        {"Max(\"abc\",\"efg\")", "efg"},
        {"Max(123,567)", "567"},
        {"Max(Date(11,10,2004),Date(11,10,2005))", "11/10/2005"},
        {"Min(\"abc\",\"efg\")", "abc"},
        {"Min(123,567)", "123"},
        {"Min(Date(11,10,2004),Date(11,10,2005))", "11/10/2004"},
        {"Hour(Date(11,10,2004,12,10,30))", "12"},
        {"Minute(Date(11,10,2004,12,10,30))", "10"},
        {"Second(Date(11,10,2004,12,10,30))", "30"},
        {"String(200)", "200"},
        {"String(Date(11,10,2004))", "11/10/2004"},
        {"Uppercase(\"abcd\")", "ABCD"},
        {"Lowercase(\"ABCD\")", "abcd"},
        {"Mid(\"abcd\",1,2)", "bc"},
        {"Left(\"abcd\",1)", "a"},
        {"Right(\"abcd\",1)", "d"},
        {"ReplaceStr(\"abcd\",\"bc\",\"rg\")", "argd"},
        {"PadLeft(\"abcd\",\"-\",5)", "-abcd"},
        {"<<sysName>>", "MyComp"},
        {"<<UserName>>", "Administrator"},
    };
    for (const Case& c : cases) {
        const FormulaResult r = Eval(QString::fromUtf8(c.expression));
        EXPECT_EQ(r.error, kOk) << c.expression;
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.expression;
    }
}

TEST(FormulaEvaluator, OperatorsReferencesAndKeywordCase) {
    // With +, one text operand is enough to join: {3} is the text 17, so adding 1 gives 171, while
    // * turns it into a number and gives 34. A comparison of a numeric text with a number is
    // numeric too; as text, 10 would sort before 9. AddMonths keeps to the end of a shorter month,
    // so January 31 plus one month is February 28 in 2005. ReplaceStr does not search its own
    // replacements, so aaa becomes six letters and stops.
    const Case cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"-4 + 10 / 4", "-1.5"},
        {"0.1 + 0.2", "0.3"},
        {"\"A\" + 1", "A1"},
        {"1 + \"A\"", "1A"},
        {"{3} + 1", "171"}, // a reference is a text: + joins
        {"{3} * 2", "34"},  // numeric texts take part in arithmetic
        {"Number({3}) + 1", "18"},
        {"{4} + \"-\" + {3}", "Widget-17"},
        {"{99}", ""}, // a missing source reads as empty
        {"{5} * 2", "5"},
        {"Day({6})", "10"}, // a date text counts as a date
        {"\"Made \" + Date(1,2,2003)", "Made 01/02/2003"},
        {"IF(1 = 1) THEN(\"y\") ELSE(\"n\")", "y"},
        {"if(\"b\" > \"a\") then(1) else(2)", "1"},
        {"If(2 != 2) then(1/0) Else(\"safe\")", "safe"}, // the branch not taken is not evaluated
        {"If(Date(1,1,2004) < Date(1,2,2004)) then(\"earlier\") Else(\"later\")", "earlier"},
        {"If(10 > 9) then(\"num\") Else(\"text\")", "num"},
        {"If(\"10\" > 9) then(\"num\") Else(\"text\")", "num"},
        {"uppercase(mid(\"hello\", 1, 3))", "ELL"},
        {"Mid(\"abc\", 5, 2)", ""},
        {"Left(\"abc\", 10)", "abc"},
        {"PadLeft(\"abcd\",\"-\",2)", "abcd"},
        {"PadLeft(7,\"0\",3)", "007"},
        {"ReplaceStr(\"aaa\",\"a\",\"bb\")", "bbbbbb"},
        {"ReplaceStr(\"abc\",\"\",\"x\")", "abc"},
        {"FormatDate(Date(1,5,2004),2,0)", "1-04"},
        {"FormatDate(Date(1,5,2004),2,1)", "01-04"},
        {"FormatDate(Date(1,5,2004,9,7,0),19,0)", "9:07 AM"},
        {"FormatDate(Date(1,5,2004),3)", "05/01/2004"},
        {"AddMonths(Date(1,31,2005), 1)", "02/28/2005"},
        {"AddMonths(Date(3,31,2004), -1)", "02/29/2004"},
        {"Date()", "03/07/2026"},
        {"Hour(Date())", "9"},
        {"Date(\"12/31/1999\")", "12/31/1999"},
        {"1000000 * 1000000", "1000000000000"},
        {"Number(\" 12.50 \")", "12.5"},
        {"-(3)", "-3"},
    };
    for (const Case& c : cases) {
        const FormulaResult r = Eval(QString::fromUtf8(c.expression));
        EXPECT_EQ(r.error, kOk) << c.expression;
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.expression;
    }
}

TEST(FormulaEvaluator, ErrorCodes) {
    struct ErrorCase {
        const char* expression;
        int error;
    };
    // Many functions have their own code for a bad argument; kArgumentType covers others, such as
    // a mixed Max or an If condition that is not a comparison. FormatDate refuses 22, one past the
    // last format code, although DateTimeFormat::Format would fall back to code 0. The large
    // PadLeft width must be refused before it becomes a text of that length. A comparison may
    // steer an If, but as the final result it is an error.
    const ErrorCase cases[] = {
        {"\"a\" - 1", kInvalidMath},
        {"\"a\" * 2", kInvalidMath},
        {"-\"x\"", kInvalidMath},
        {"Date(1,1,2004) - 1", kDateOperation},
        {"Date(1,1,2004) + 1", kDateOperation},
        {"Date(1,1,2004) * Date(1,1,2004)", kDateOperation},
        {"Date(2,30,2004)", kDayRange},
        {"Date(1,0,2004)", kDayRange},
        {"Date(13,1,2004)", kMonthRange},
        {"Date(0,1,2004)", kMonthRange},
        {"Date(1,1,0)", kYearRange},
        {"Date(1,1,10000)", kYearRange},
        {"Date(\"2/30/2004\")", kDayRange},
        {"Right(\"abc\", -1)", kRightArgument},
        {"Right(\"abc\", \"x\")", kRightArgument},
        {"Left(\"abc\", -2)", kLeftArgument},
        {"Left(1>0, 1)", kLeftArgument},
        {"Day(\"x\")", kDayArgument},
        {"Day(5)", kDayArgument},
        {"Month(\"x\")", kMonthArgument},
        {"Year(\"x\")", kYearArgument},
        {"Hour(1)", kHourArgument},
        {"Minute(1)", kMinuteArgument},
        {"Second(1)", kSecondArgument},
        {"Mid(\"abc\", -1, 1)", kMidArgument},
        {"Mid(\"abc\", 1, \"z\")", kMidArgument},
        {"String(1 > 0)", kStringArgument},
        {"Uppercase(Date())", kUppercaseArgument},
        {"Lowercase(1 = 1)", kLowercaseArgument},
        {"Day()", kArgumentCount},
        {"Date(1,2)", kArgumentCount},
        {"Mid(\"abc\",1)", kArgumentCount},
        {"Max(1)", kArgumentCount},
        {"Max(Date(), 1)", kArgumentType},
        {"FormatDate(Date(), 22, 0)", kArgumentType},
        {"FormatDate(\"x\", 1, 0)", kArgumentType},
        {"PadLeft(\"a\", \"\", 3)", kArgumentType},
        {"PadLeft(\"a\", \"-\", 100000000)", kArgumentType},
        {"Date(1,1,2004,24,0,0)", kArgumentType},
        {"If(\"abc\") then(1) Else(2)", kArgumentType},
        {"Number(Date())", kArgumentType},
        {"Foo(1)", kUnknownFunction},
        {"Mid(\"abc\",1,2", kMissingParenthesis},
        {"(1 + 2", kMissingParenthesis},
        {"If(1 then(2) Else(3)", kMissingParenthesis},
        {"", kSyntax},
        {"1 +", kSyntax},
        {"1 2", kSyntax},
        {"\"open", kSyntax},
        {"{3", kSyntax},
        {"{}", kSyntax},
        {"<<Other>>", kSyntax},
        {"1 ! 2", kSyntax},
        {"1 > 2 > 3", kSyntax},
        {"If(1) Else(2)", kSyntax},
        {"abc", kSyntax},
        {"1 & 2", kSyntax},
        {"1 / 0", kDivisionByZero},
        {"5 / (2 - 2)", kDivisionByZero},
        {"Number(\"12abc\")", kNotANumber},
        {"Number(\"inf\")", kNotANumber},
        {"1 > 0", kBooleanResult},
        {"\"a\" = \"a\"", kBooleanResult},
    };
    // Both halves count: a failed formula must give its code and also an empty text, so that no
    // partial result reaches a label.
    for (const ErrorCase& c : cases) {
        const FormulaResult r = Eval(QString::fromUtf8(c.expression));
        EXPECT_EQ(r.error, c.error) << c.expression;
        EXPECT_TRUE(r.text.isEmpty()) << c.expression;
    }
}

TEST(FormulaEvaluator, ReferenceErrorsFailTheFormula) {
    FixedContext context;
    context.values = {{2, "x"}};
    // The same id has a value and an error; the error wins and becomes the error of the whole
    // formula.
    context.errors = {{2, kSyntax}};
    const FormulaResult r = FormulaEvaluator::Evaluate(QStringLiteral("\"a\" + {2}"), context);
    EXPECT_EQ(r.error, kSyntax);
    EXPECT_TRUE(r.text.isEmpty());
}

TEST(FormulaParser, ReportsReferencesAndPositions) {
    const ParsedFormula p = FormulaParser::Parse(QStringLiteral("{12} + {Part No} + {12} + {7}"));
    ASSERT_EQ(p.error, kOk);
    // Repeated ids are reported once, in order of first appearance, so 12 comes before 7.
    // References by name go to a separate list.
    EXPECT_EQ(p.referencedIds, (std::vector<int>{12, 7}));
    EXPECT_EQ(p.referencedNames, (std::vector<QString>{QStringLiteral("Part No")}));

    const ParsedFormula bad = FormulaParser::Parse(QStringLiteral("1 + Foo(2)"));
    EXPECT_EQ(bad.error, kUnknownFunction);
    // Positions count from 0 and point at the start of the name: the F of Foo follows four
    // characters.
    EXPECT_EQ(bad.errorPosition, 4);
    EXPECT_TRUE(FormulaParser::IsFunction(QStringLiteral("PADLEFT")));
    EXPECT_FALSE(FormulaParser::IsFunction(QStringLiteral("Sum")));
}

TEST(FormulaParser, HostileInputIsRefusedWithoutCrashing) {
    // Thousands of open parentheses must come back as an error instead of using up the stack of a
    // recursive parser.
    EXPECT_EQ(FormulaParser::Parse(QString(5000, QLatin1Char('('))).error, kSyntax);
    // This sum is well formed, so its refusal comes from a limit on size, not from a mistake in
    // the text.
    QString chain = QStringLiteral("1");
    for (int i = 0; i < 5000; ++i)
        chain += QStringLiteral("+1");
    EXPECT_EQ(FormulaParser::Parse(chain).error, kSyntax);
    // The lower side of the nesting limit: 150 calls inside one another are still accepted and
    // evaluated.
    QString nested;
    for (int i = 0; i < 150; ++i)
        nested += QStringLiteral("Uppercase(");
    nested += QStringLiteral("\"a\"");
    nested += QString(150, QLatin1Char(')'));
    FixedContext context;
    EXPECT_EQ(FormulaEvaluator::Evaluate(nested, context).text, QStringLiteral("A"));
}
