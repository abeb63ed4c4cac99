#pragma once
// Error codes of the formula language. The parser and the evaluator share them, and the program maps them
// to its messages; 18 and 19 are reserved and never produced.

namespace qvd::formula {

enum FormulaError : int {
    kOk = 0,
    kInvalidMath = 1,
    kDateOperation = 2,
    kDayRange = 3,
    kMonthRange = 4,
    kYearRange = 5,
    kRightArgument = 6,
    kLeftArgument = 7,
    kDayArgument = 8,
    kMonthArgument = 9,
    kYearArgument = 10,
    kHourArgument = 11,
    kMinuteArgument = 12,
    kSecondArgument = 13,
    kMidArgument = 14,
    kStringArgument = 15,
    kUppercaseArgument = 16,
    kLowercaseArgument = 17,
    kArgumentCount = 20,
    kArgumentType = 21,
    kUnknownFunction = 22,
    kMissingParenthesis = 23,
    kSyntax = 24,
    kDivisionByZero = 25,
    kNotANumber = 26,
    kBooleanResult = 27,
};

} // namespace qvd::formula
