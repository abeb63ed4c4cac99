/*
 * Checks a printf-style formatter, the float-to-text helpers and the number parsers against tables
 * of expected results. Format runs while a table is being built, so the loop after it only
 * compares finished strings, and a failing row shows the two texts but not the format behind them.
 * In the parsing table one text goes through three parsers, and nullopt stands for a refusal. The
 * locale test changes a process-wide default and has to put it back for the tests that follow.
 */
#include "framework/core/format.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using fw::Format;

TEST(Format, ConversionsFollowPrintf) {
    struct Case {
        QString got;
        const char* expected;
    };
    // A star takes its number from the argument list just before the value: "%*d|%.*f" with 4, 7,
    // 1, 2.25 uses 4 as width for 7 and 1 as precision for 2.25. As 2.25 is exact in binary, it is
    // a true tie and goes to the even digit, 2.2.
    const Case cases[] = {
        {Format(u"%s %s", QString("a"), "b"), "a b"},
        {Format(u"%d%%", 42), "42%"},
        {Format(u"%.2f", 3.14159), "3.14"},
        {Format(u"(Error Code: %d)", -5), "(Error Code: -5)"},
        {Format(u"[%5d|%-5d|%05d]", 42, 42, 42), "[   42|42   |00042]"},
        {Format(u"%i %ld %I64d", 1, 2L, qint64(1) << 40), "1 2 1099511627776"},
        {Format(u"%x %X %08x", 255, 255u, 0xBEEF), "ff FF 0000beef"},
        {Format(u"%u %x", -1, -1), "4294967295 ffffffff"},   // C's meaning for a 32-bit int
        {Format(u"%d", 4294967295u), "-1"},                  // ... and for a 32-bit unsigned
        {Format(u"%u", qint64(-1)), "18446744073709551615"}, // a 64-bit value keeps its width
        {Format(u"%g %g %.3g", 1.0, 2.5, 3.14159), "1 2.5 3.14"},
        {Format(u"%f", 2), "2.000000"}, // integers go to float conversions
        {Format(u"%*d|%.*f", 4, 7, 1, 2.25), "   7|2.2"},
        {Format(u"[%-4s|%4s|%.2s]", "ab", "ab", "abcdef"), "[ab  |  ab|ab]"},
        {Format(u"%c%c", 65, QChar(u'z')), "Az"},
        {Format(u"100%% sure"), "100% sure"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

TEST(Format, MismatchesPrintMarkersInsteadOfReadingGarbage) {
    struct Case {
        QString got;
        const char* expected;
    };
    // A marker replaces just the failing conversion; the text around it stays. When a star gets a
    // text, the whole "%*d" becomes one marker and the 1 after it is not printed.
    const Case cases[] = {
        {Format(u"%d and %d", 1), "1 and %!d(MISSING)"},
        {Format(u"%s", 5), "%!s(int=5)"},
        {Format(u"%d", QString("abc")), "%!d(text=abc)"},
        {Format(u"%d", 1.5), "%!d(real=1.5)"},
        {Format(u"%y", 1), "%!y(BADVERB)"},
        {Format(u"50%"), "50%!(NOVERB)"},
        {Format(u"%s", "a", "extra"), "a"}, // arguments left over are ignored
        {Format(u"%*d", "x", 1), "%!*(text=x)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
}

TEST(Format, NumbersIgnoreTheUserLocale) {
    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault. The EXPECT checks do not leave the function, so the restore below runs even when
    // they fail.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format(u"%.2f %g", 1.5, 2.25), "1.50 2.25");
    EXPECT_EQ(fw::FloatText(2.5f), "2.5");
    QLocale::setDefault(saved);
}

TEST(Format, FloatDisplayUsesSixOrFifteenSignificantDigits) {
    EXPECT_EQ(fw::FloatText(1.0f), "1");
    EXPECT_EQ(fw::FloatText(2.33f), "2.33");
    EXPECT_EQ(fw::FloatText(0.1f), "0.1");
    // Seven digits are one too many for a float, so 1234567 is rounded to six and switches to
    // exponent form.
    EXPECT_EQ(fw::FloatText(1234567.0f), "1.23457e+06");
    EXPECT_EQ(fw::FloatText(4294967296.0f), "4.29497e+09");
    EXPECT_EQ(fw::DoubleText(0.1), "0.1");
    EXPECT_EQ(fw::DoubleText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(fw::DoubleText(2.33f), "2.32999992370605"); // a float widened shows its binary value
}

TEST(Format, ParsingAllowsBlanksAroundOneNumberOnly) {
    struct Case {
        const char16_t* text;
        std::optional<int64_t> integer;
        std::optional<uint64_t> unsignedValue;
        std::optional<double> real;
    };
    const auto none = std::nullopt;
    // Space and tab count as blanks, a newline does not. 1e20 is too large for 64 bits but fits a
    // double, while 1e999 overflows the double too and is refused rather than read as infinity.
    const Case cases[] = {
        {u"12", 12, 12u, 12.0},
        {u" \t12\t ", 12, 12u, 12.0},
        {u"+7", 7, 7u, 7.0},
        {u"-3", -3, none, -3.0},
        {u"", none, none, none},
        {u"  ", none, none, none},
        {u"1 2", none, none, none},
        {u"12a", none, none, none},
        {u"\n12", none, none, none},
        {u"+-1", none, none, none},
        {u"0x10", none, none, none},
        {u"1.5", none, none, 1.5},
        {u".5", none, none, 0.5},
        {u"1e3", none, none, 1000.0},
        {u"1,5", none, none, none},
        {u"inf", none, none, none},
        {u"nan", none, none, none},
        {u"1e999", none, none, none},
        {u"99999999999999999999", none, none, 1e20},
        {u"١٢", none, none, none}, // digits of another script
    };
    for (const Case& c : cases) {
        const QStringView text(c.text);
        EXPECT_EQ(fw::ParseInteger(text), c.integer) << text.toString().toStdString();
        EXPECT_EQ(fw::ParseUnsigned(text), c.unsignedValue) << text.toString().toStdString();
        EXPECT_EQ(fw::ParseReal(text), c.real) << text.toString().toStdString();
    }
}

} // namespace
