// The formula catalogue as users see it: every category, operator and function with its inserted, syntax
// and example text, where the caret lands after each insertion and how it is formatted, and the message of
// every formula error code.

#include "datasources/FormulaErrorText.h"
#include "datasources/formula/FormulaCatalogue.h"
#include "qvd32/formula/FormulaParser.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// A row is addressed by the same category and index pair that GetFunctionText and
// ShowFormulaItemHelp take. Keep the rows of a category in index order: the list test collects
// them in table order and compares that sequence with the rows shown.
struct FunctionRow {
    int category, index;
    const char* listText;
    // The tests branch on this being empty, so a system variable is expected to insert plain text,
    // keep the caret behind it and skip the parser lookup.
    const char* name; // "" for a system variable
    // Caret offsets are counted back from the end of this text, so a blank or parenthesis added to
    // it also shifts the expected caret in the insertion test.
    const char* inserted;
    const char* syntax;
    const char* example;
};

// Written out from what users have always seen, odd parentheses, blanks and spellings included.
const FunctionRow kFunctionRows[] = {
    {0, 0, "Date", "Date", "Date()",
     "Date()\nDate(MM,DD,YYYY)\nDate(MM,DD,YYYY,HH,MM,SS)\n E.g Date(11,12,2004)\nDate(11,12,2004,10,25,30) \n Date()",
     "Date()\nDate(11,10,2004)\nDate(11,10,2004,12,25,30)"},
    {0, 1, "Day", "Day", "Day()", "Day(Date())", "Day(Date())\nDay(Date(10,11,2004)) : 11"},
    {0, 2, "Month", "Month", "Month()", "Month(Date())", "Month(Date())\nMonth(Date(10,11,2004)) : 10"},
    {0, 3, "Year", "Year", "Year()", "Year(Date())", "Year(Date())\nYear(Date(10,11,2004)) : 2004"},
    {0, 4, "FormatDate", "FormatDate", "FormatDate()", "FormatDate(Date(),FormatID,Leading Zero [0/1])",
     "FormatDate(Date(11,10,2004),2,0) : 11-04"},
    {0, 5, "AddMonths", "AddMonths", "AddMonths()", "AddMonths(Date(), NumberOfMonths)",
     "AddMonths(Date(\"2/29/2004\"), 3)"},
    {1, 0, "If", "If", "If() then() Else()", "If(Expr) then(Expr) Else(Expr)",
     "If(200>100) then(\"Hello\") Else(\"HI\")"},
    {2, 0, "Number", "Number", "Number()", "Number(String)", "Number(\"200\") : 200"},
    {2, 1, "Max", "Max", "Max(,)", "Max(string,string)\nMax(number,number)\nMax(Date,Date)",
     "Max(\"abc\",\"efg\") : efg\nMax(123,567) : 567\nMax(Date(11,10,2004),Date(11,10,2005)) : 11/10/2005"},
    {2, 2, "Min", "Min", "Min(,)", "Min(string,string)\nMin(number,number)\nMin(Date,Date)",
     "Min(\"abc\",\"efg\") : abc\nMin(123,567) : 123\nMin(Date(11,10,2004),Date(11,10,2005)) : 11/10/2004"},
    {3, 0, "Hour", "Hour", "Hour()", "Hour(Date())", "Hour(Date(11,10,2004,12,10,30)) : 12"},
    {3, 1, "Minute", "Minute", "Minute()", "Minute(Date())", "(Minute(Date(11,10,2004,12,10,30)) : 10"},
    {3, 2, "Second", "Second", "Second()", "Second(Date())", "(Second(Date(11,10,2004,12,10,30)) : 30"},
    {4, 0, "String", "String", "String()", "String(Number)\nString(Date()",
     "String(200) : \"200\"\nString(Date(11,10,2004)) : \"11/10/2004\""},
    {4, 1, "Uppercase", "Uppercase", "Uppercase()", "Uppercase(String)", "Uppercase(\"abcd\") : ABCD"},
    {4, 2, "Lowercase", "Lowercase", "Lowercase()", "Lowercase(String)", "Lowercase(\"ABCD\") : abcd"},
    {4, 3, "Mid", "Mid", "Mid(,,)", "Mid(string,number,number)", "Mid(\"abcd\",1,2) : bc"},
    {4, 4, "Left", "Left", "Left(,)", "Left(string,number)", "Left(\"abcd\",1) : a"},
    {4, 5, "Right", "Right", "Right(,)", "Right(string,number)", "Right(\"abcd\",1) : d"},
    {4, 6, "ReplaceStr", "ReplaceStr", "ReplaceStr(,,)", "ReplaceStr(string,string,string)",
     "ReplaceStr(\"abcd\",\"bc\",\"rg\") : argd"},
    {4, 7, "PadLeft", "PadLeft", "PadLeft(,,)", "PadLeft(string,pad character,number)",
     "PadLeft(\"abcd\",\"-\",5) : -abcd"},
    {5, 0, "<<sysName>>", "", "<<sysName>>", "Name of the system", "MyComp"},
    {5, 1, "<<UserName>>", "", "<<UserName>>", "Logged in User Name", "Administrator"},
};

// The text shown in the list and the text put into the formula differ here, so both are stored. ">
// Greater Than" is what the user picks, ">" is what the formula receives.
struct OperatorRow {
    int category, index;
    const char* token;
    const char* listText;
};

// As with the functions, the order within a category matters, because the expected list is
// gathered by walking this table from top to bottom.
const OperatorRow kOperatorRows[] = {
    {0, 0, ">", "> Greater Than"}, {0, 1, ">=", ">= Greater Than/Equal"},
    {0, 2, "<", "< (Less Than)"},  {0, 3, "<=", "<= (Less Than/Equal)"},
    {0, 4, "=", "= (Equal)"},      {0, 5, "!=", "!= (Not Equal)"},
    {1, 0, "+", "+ (Add/Concat)"}, {1, 1, "-", "- (Subtract)"},
    {1, 2, "*", "* (Multiply)"},   {1, 3, "/", "/ (Divide)"},
};

// Reads the rows in display order and, on the way, checks that the number stored with each item
// equals its row. That number is how a picked item leads back to its index. The check is
// non-fatal, so the texts are still returned and compared after a mismatch; an empty list checks
// nothing and gives an empty result.
QStringList ListTexts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
        EXPECT_EQ(list.item(row)->data(Qt::UserRole).toInt(), row) << "item data is the index";
    }
    return texts;
}

TEST(FormulaCatalogue, CategoriesFillBothCombosInOrderWithTheirNumbers) {
    QComboBox functions, operators;
    // The entry already present shows whether filling appends or replaces: it has to survive as
    // row 0.
    operators.addItem(QStringLiteral("kept"));
    FillFormulaCategories(&functions, &operators);
    const QStringList functionTexts{"Date Functions", "Conditional Functions", "Math Functions",
                                    "Time Functions", "String Functions",      "System Variables"};
    // Fatal on purpose: the loop below indexes functionTexts by combo row, so a surplus row would
    // read past its end.
    ASSERT_EQ(functions.count(), functionTexts.size());
    for (int i = 0; i < functions.count(); ++i) {
        EXPECT_EQ(functions.itemText(i), functionTexts[i]);
        EXPECT_EQ(functions.itemData(i).toInt(), i);
    }
    ASSERT_EQ(operators.count(), 3) << "nothing is removed first";
    EXPECT_EQ(operators.itemText(1), "Conditional operators");
    // The stored number counts categories and not rows. With "kept" in row 0, the first operator
    // category sits in row 1 but still carries 0, so code that reads a category must use the item
    // data.
    EXPECT_EQ(operators.itemData(1).toInt(), 0);
    EXPECT_EQ(operators.itemText(2), "Arithmetic operators");
    EXPECT_EQ(operators.itemData(2).toInt(), 1);
    // The function combo is passed in the operator position here, so the two operator categories
    // are appended to the six function categories already in it: 6 + 2 = 8.
    FillFormulaCategories(nullptr, &functions); // an absent combo is skipped
    EXPECT_EQ(functions.count(), 8);
}

// Works in two passes over the same table: first the list of each category as a whole, then the
// texts of each row one by one. The first pass catches missing, surplus or reordered entries, the
// second a wrong text behind a right entry.
TEST(FormulaCatalogue, EveryFunctionHasItsListInsertedSyntaxAndExampleText) {
    QListWidget list;
    QLabel syntax, example;
    for (int category = 0; category < kFormulaFunctionCategories; ++category) {
        // The list widget is reused across categories without being emptied here. Were the filler
        // to append, category 1 would show the six date functions in front of "If" and the
        // comparison would fail.
        FillFormulaCatalogue(kFormulaFunctionListId, category, &list);
        QStringList expected;
        for (const FunctionRow& row : kFunctionRows)
            if (row.category == category) expected << row.listText;
        EXPECT_EQ(ListTexts(list), expected) << "category " << category;
    }
    for (const FunctionRow& row : kFunctionRows) {
        SCOPED_TRACE(row.listText);
        // The name starts with a marker because a system variable is expected not to write it.
        // Starting from an empty string could not tell "left alone" from "set to empty".
        QString inserted, name = QStringLiteral("unchanged");
        GetFunctionText(row.category, row.index, inserted, name);
        EXPECT_EQ(inserted, row.inserted);
        EXPECT_EQ(name, *row.name ? QString::fromLatin1(row.name) : QStringLiteral("unchanged"))
            << "a system variable leaves the name as it was";
        // Both labels keep the previous row's text until they are overwritten, so a row whose help
        // was not set would show its predecessor's and fail.
        ShowFormulaItemHelp(&syntax, &example, row.category, row.index);
        EXPECT_EQ(syntax.text(), row.syntax);
        EXPECT_EQ(example.text(), row.example);
        // Every inserted function is one the formula language knows.
        if (*row.name) {
            // Ties the catalogue to the parser: an entry renamed on one side only would offer
            // users a function that evaluation rejects. System variables have no name to look up
            // and are left out by the condition.
            EXPECT_TRUE(qvd::formula::FormulaParser::IsFunction(row.name));
        }
    }
}

// Uses the same two passes as the function test. The token is fetched through its own call, since
// taking it from the list text would put "+ (Add/Concat)" into the formula instead of "+".
TEST(FormulaCatalogue, EveryOperatorInsertsItsTokenNotItsListText) {
    QListWidget list;
    for (int category = 0; category < kFormulaOperatorCategories; ++category) {
        FillFormulaCatalogue(kFormulaOperatorListId, category, &list);
        QStringList expected;
        for (const OperatorRow& row : kOperatorRows)
            if (row.category == category) expected << row.listText;
        EXPECT_EQ(ListTexts(list), expected);
    }
    for (const OperatorRow& row : kOperatorRows) {
        QString token;
        GetOperatorText(row.category, row.index, token);
        EXPECT_EQ(token, row.token) << row.listText;
    }
}

// Covers two different rules. A list request with an unknown category leaves the list empty,
// dropping what was there, while a text or help request with a bad pair leaves its output
// arguments as they came in.
TEST(FormulaCatalogue, OutOfRangeRequestsChangeNothing) {
    QListWidget list;
    // Constructing the item with the list as parent also adds it to the list, so there is one old
    // entry for the next call to remove.
    new QListWidgetItem(QStringLiteral("old"), &list);
    // Function categories run from 0 to 5, so 6 is the first one past the end. The old entry
    // disappears and nothing takes its place.
    FillFormulaCatalogue(kFormulaFunctionListId, 6, &list);
    EXPECT_EQ(list.count(), 0);
    // The list is already empty at this point, so what is shown is that an id belonging to neither
    // catalogue list adds nothing.
    FillFormulaCatalogue(1264, 0, &list);
    EXPECT_EQ(list.count(), 0) << "another list id";
    FillFormulaCatalogue(kFormulaOperatorListId, 2, &list);
    EXPECT_EQ(list.count(), 0);
    // A valid request after the three bad ones shows that the list is still usable and that "If"
    // is the sole entry of category 1.
    FillFormulaCatalogue(kFormulaFunctionListId, 1, &list);
    EXPECT_EQ(ListTexts(list), QStringList{"If"});

    struct Case {
        int category, index;
    };
    // The pairs sit right at the edges: {0, 6} follows the last of six date functions, {1, 1}
    // follows the lone "If", {5, 2} follows the two system variables, {6, 0} is one category too
    // far and {-1, 0} one too low. Adding a catalogue entry can make a pair valid, so these move
    // with the table.
    for (const Case c : {Case{0, 6}, Case{6, 0}, Case{-1, 0}, Case{1, 1}, Case{5, 2}}) {
        QString inserted = QStringLiteral("i"), name = QStringLiteral("n");
        GetFunctionText(c.category, c.index, inserted, name);
        // Joining the two strings checks both in one comparison: "i" and "n" give "in" only when
        // neither was changed. The help labels below use "s" and "e" the same way.
        EXPECT_EQ(inserted + name, "in") << c.category << "," << c.index;
        QLabel syntax(QStringLiteral("s")), example(QStringLiteral("e"));
        ShowFormulaItemHelp(&syntax, &example, c.category, c.index);
        EXPECT_EQ(syntax.text() + example.text(), "se");
    }
    // The same edges for operators: six comparisons make {0, 6} the first bad index, four
    // arithmetic signs make it {1, 4}, and there are two categories, so {2, 0} is out of range.
    for (const Case c : {Case{0, 6}, Case{1, 4}, Case{2, 0}, Case{-1, 0}}) {
        QString token = QStringLiteral("t");
        GetOperatorText(c.category, c.index, token);
        EXPECT_EQ(token, "t");
    }
}

// Either label may be null, and the other one must still be filled. Both directions are tried,
// because a shared early return on null would break one of them.
TEST(FormulaCatalogue, HelpWithOnlyAnExampleBoxSetsTheExample) {
    QLabel example;
    ShowFormulaItemHelp(nullptr, &example, 5, 1);
    EXPECT_EQ(example.text(), "Administrator");
    QLabel syntax;
    ShowFormulaItemHelp(&syntax, nullptr, 5, 1);
    EXPECT_EQ(syntax.text(), "Logged in User Name");
}

// The caret's offset back from the end of the inserted text, for every function, and where that leaves it.
TEST(FormulaCatalogue, InsertionPutsTheCaretBehindTheFirstParenthesisInBoldBlue) {
    // Each number is the distance from the end of the inserted text back to just behind its first
    // parenthesis. "Mid(,,)" has 7 characters, so 3 back gives 4, right after "Mid(". "If() then()
    // Else()" has 18, so 15 back gives 3, right after "If(". A function added to the row table
    // needs an entry here too, since at() throws for a missing name.
    const std::map<QString, int> backOffsets = {
        {"Max", 2},        {"Min", 2},        {"Left", 2},      {"Right", 2},  {"If", 15},    {"Mid", 3},
        {"ReplaceStr", 3}, {"PadLeft", 3},    {"Date", 1},      {"Day", 1},    {"Month", 1},  {"Year", 1},
        {"Hour", 1},       {"Minute", 1},     {"Second", 1},    {"Number", 1}, {"String", 1}, {"Uppercase", 1},
        {"Lowercase", 1},  {"FormatDate", 1}, {"AddMonths", 1},
    };
    for (const FunctionRow& row : kFunctionRows) {
        SCOPED_TRACE(row.listText);
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("A+B"));
        QTextCursor cursor = editor.textCursor();
        // The caret is put between "A+" and "B", so the insertion has text on both sides.
        // Appending at the end or replacing the whole text would both be noticed.
        cursor.setPosition(2);
        editor.setTextCursor(cursor);
        const QString name = QString::fromLatin1(row.name);
        InsertIntoExpression(&editor, row.inserted, name);
        const QString inserted = QString::fromLatin1(row.inserted);
        EXPECT_EQ(editor.toPlainText(), "A+" + inserted + "B");
        const int caret = editor.textCursor().position();
        if (name.isEmpty()) {
            EXPECT_EQ(caret, 2 + inserted.size()) << "a system variable leaves the caret behind it";
        } else {
            EXPECT_EQ(FormulaCaretBackOffset(name), backOffsets.at(name));
            EXPECT_EQ(caret, 2 + inserted.size() - backOffsets.at(name));
            // Derives the same position without the offset table, by searching for the
            // parenthesis. For "Max(,)" the search finds 3, so the caret belongs at 2 + 3 + 1 = 6,
            // and the offset gives 2 + 6 - 2 = 6 as well.
            EXPECT_EQ(caret, 2 + inserted.indexOf(u'(') + 1) << "ready for the first argument";
        }
        // The inserted text's format: a function bold in pure blue, a variable plain.
        QTextCursor probe(editor.document());
        // A Qt cursor reports the format of the character before it, so position 3 reads the first
        // inserted character, which stands at 2.
        probe.setPosition(3); // inside the inserted text
        EXPECT_EQ(probe.charFormat().fontWeight() == QFont::Bold, !name.isEmpty());
        if (!name.isEmpty()) {
            EXPECT_EQ(probe.charFormat().foreground().color(), QColor(0, 0, 255));
        }
        // What is typed next is plain.
        editor.textCursor().insertText(QStringLiteral("x"));
        probe.setPosition(caret + 1);
        EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
        EXPECT_NE(probe.charFormat().foreground().color(), QColor(0, 0, 255));
    }
}

TEST(FormulaCatalogue, AnOperatorOrReferenceReplacesTheSelectionPlainWithTheCaretBehind) {
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("{A} ? {B}"));
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(4);
    // Moving with KeepAnchor selects the single "?" between positions 4 and 5, which the insertion
    // then has to replace.
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    InsertIntoExpression(&editor, QStringLiteral("!="), QString());
    EXPECT_EQ(editor.toPlainText(), "{A} != {B}");
    // The two characters of "!=" start at 4, so the caret ends at 4 + 2 = 6, in front of the
    // following blank.
    EXPECT_EQ(editor.textCursor().position(), 6);
    QString reference;
    // The braces mark where a field name begins and ends, so a name containing a blank stays one
    // reference.
    MakeFieldReference(QStringLiteral("Unit price"), reference);
    EXPECT_EQ(reference, "{Unit price}");
}

// Every code from 0 to 28 with its message; codes without one leave the text as it was.
TEST(FormulaCatalogue, ErrorCodesMapToTheirMessages) {
    const char* const unchanged = "unchanged";
    // The position in this vector is the error code, so a line added or removed in the middle
    // shifts the codes behind it. Codes 0, 18, 19 and 28 have no message and hold the marker
    // instead.
    const std::vector<const char*> messages = {
        unchanged,
        "Invalid math operation",
        "Not a valid operation for Date type",
        "Day is not in a valid range ",
        "Month is not in a valid range (1...31)",
        "Year in Date() function not in a valid range",
        "Error in Right() function,Expression used not valid",
        "Error in Left() function. Expression used not valid",
        "Error in Day() function,Date Expression expected",
        "Error in Month() function,Date Expression expected",
        "Error in Year() function.Date Expression expected",
        "Error in Hour() function,Date Expression expected",
        "Error in Minute() function,Date Expression expected",
        "Error in Sec() function. Date Expression expected",
        "Error in Mid() function. Expression used not valid",
        "Error in Str() function. Expression used not valid",
        "Error in UpperCase() function,Expression used, not valid",
        "Error in LowerCase() function,Expression used , not valid",
        unchanged,
        unchanged,
        "Invalid number of arguments",
        "Invalid type of arguments",
        "Function name not found",
        "Missing ending paranthesis",
        "Not a valid Expression",
        "Division by zero",
        "Not a valid integer value",
        "Expression should evaluate to a string",
        unchanged,
    };
    for (int code = 0; code < int(messages.size()); ++code) {
        // Seeded afresh for each code; otherwise the message of code 17 would still be there when
        // code 18 is expected to leave the text alone.
        QString text = QString::fromLatin1(unchanged);
        GetFormulaErrorText(code, text);
        EXPECT_EQ(text, messages[size_t(code)]) << "code " << code;
    }
    QString text = QString::fromLatin1(unchanged);
    GetFormulaErrorText(-1, text);
    EXPECT_EQ(text, unchanged);
}

} // namespace
