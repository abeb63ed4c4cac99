// The numeric edit: which keys go in where, and what a paste leaves in the box.

#include "app/controls/CNumericEdit.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

struct KeyCase {
    const char* start;
    int caret; // -1: the whole text selected
    uint8_t negative;
    uint16_t decimals;
    Qt::Key key;
    const char* expected;
};

TEST(NumericEditTest, KeysGoInOnlyWhereANumberAllowsThem) {
    const QString sep = NumericLocale::Get().decimalSeparator;
    const KeyCase cases[] = {
        {"", 0, 0, 6, Qt::Key_5, "5"},           {"12", 2, 0, 6, Qt::Key_A, "12"}, // letters are swallowed
        {"12", 2, 0, 6, Qt::Key_Space, "12"},                                      // space is refused
        {"12", 2, 0, 0, Qt::Key_Period, "12"},                                     // no decimals allowed
        {"12", 2, 0, 6, Qt::Key_Period, "12."},                                    // the user's separator goes in
        {"1.5", 3, 0, 6, Qt::Key_Period, "1.5"},                                   // one separator only
        {"1.25", 4, 0, 2, Qt::Key_7, "1.25"},                                      // two decimals at most
        {"1.25", 1, 0, 2, Qt::Key_7, "17.25"},                                     // before the separator there is room
        {"12", 0, 0, 6, Qt::Key_Minus, "12"},                                      // negatives not allowed
        {"12", 0, 1, 6, Qt::Key_Minus, "-12"},   {"12", 1, 1, 6, Qt::Key_Minus, "12"}, // a minus only at the start
        {"-12", 0, 1, 6, Qt::Key_Minus, "-12"},                                        // not a second one
        {"-12", -1, 1, 6, Qt::Key_Minus, "-"},                                         // it replaces a selection
        {"-12", 0, 1, 6, Qt::Key_4, "-12"},                                            // nothing in front of the sign
        {"12", 2, 0, 6, Qt::Key_Backspace, "1"},                                       // editing keys pass
    };
    for (const KeyCase& c : cases) {
        CNumericEdit edit;
        edit.allowNegative = c.negative;
        edit.decimalPlaces = c.decimals;
        QString start = QString::fromLatin1(c.start);
        start.replace(QLatin1Char('.'), sep);
        edit.setText(start);
        if (c.caret < 0)
            edit.selectAll();
        else
            edit.setCursorPosition(c.caret);
        QTest::keyClick(&edit, c.key);
        QString expected = QString::fromLatin1(c.expected);
        expected.replace(QLatin1Char('.'), sep);
        EXPECT_EQ(edit.text(), expected) << c.start << " key " << c.key;
    }
}

TEST(NumericEditTest, PastesKeepTheLeadingNumberAndTheRules) {
    const QString sep = NumericLocale::Get().decimalSeparator;
    const auto local = [&](const char* text) {
        QString s = QString::fromLatin1(text);
        s.replace(QLatin1Char('.'), sep);
        return s;
    };
    struct PasteCase {
        const char* start;
        int caret;
        uint8_t negative;
        uint16_t decimals;
        const char* clipboard;
        const char* expected;
    };
    const PasteCase cases[] = {
        {"", 0, 0, 6, "  \t42abc", "42"}, {"", 0, 0, 6, "-42", ""}, // a sign that is not allowed pastes nothing
        {"", 0, 1, 6, "-4.5.6", "-4.5"},                            // one separator
        {"1.2", 3, 0, 6, "3.4", "1.23"},                            // the paste is cut before a second separator
        {"1.2", 3, 0, 2, "345", "1.23"},                            // the result keeps two decimals
        {"12", 1, 1, 6, "-3", "12"},                                // a sign only at the start
        {"7", 1, 0, 0, "8.9", "78"},                                // whole numbers only
        {"5", 1, 0, 6, "abc", "5"},
    };
    for (const PasteCase& c : cases) {
        CNumericEdit edit;
        edit.allowNegative = c.negative;
        edit.decimalPlaces = c.decimals;
        edit.setText(local(c.start));
        edit.setCursorPosition(c.caret);
        edit.PasteNumber(local(c.clipboard));
        EXPECT_EQ(edit.text(), local(c.expected)) << c.start << " + " << c.clipboard;
    }
}

} // namespace
