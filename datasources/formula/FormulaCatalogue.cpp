/*
 * Constant text tables drive this code: a category number selects a table and a row number selects
 * an entry in it. FormulaFunctions and FormulaOperators check the category for the other lookups,
 * which then compare the row with the returned count. The fill functions store both numbers as
 * item data, so a picked row leads back to its entry through GetFunctionText or GetOperatorText.
 * The text found there, with the name in the case of a function, suits InsertIntoExpression, where
 * the name alone decides weight, colour and caret position.
 */
#include "datasources/formula/FormulaCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <array>
#include <span>

namespace {

// The texts are the ones users have always seen, odd parentheses and spellings included.
constexpr FormulaFunctionEntry kCatalogueDateFunctions[] = {
    {"Date", "Date", "Date()",
     // Two texts joined by " \n ", so that a line " Date()" follows.
     "Date()\nDate(MM,DD,YYYY)\nDate(MM,DD,YYYY,HH,MM,SS)\n E.g Date(11,12,2004)\nDate(11,12,2004,10,25,30) \n Date()",
     "Date()\nDate(11,10,2004)\nDate(11,10,2004,12,25,30)"},
    {"Day", "Day", "Day()", "Day(Date())", "Day(Date())\nDay(Date(10,11,2004)) : 11"},
    {"Month", "Month", "Month()", "Month(Date())", "Month(Date())\nMonth(Date(10,11,2004)) : 10"},
    {"Year", "Year", "Year()", "Year(Date())", "Year(Date())\nYear(Date(10,11,2004)) : 2004"},
    {"FormatDate", "FormatDate", "FormatDate()", "FormatDate(Date(),FormatID,Leading Zero [0/1])",
     "FormatDate(Date(11,10,2004),2,0) : 11-04"},
    {"AddMonths", "AddMonths", "AddMonths()", "AddMonths(Date(), NumberOfMonths)", "AddMonths(Date(\"2/29/2004\"), 3)"},
};

constexpr FormulaFunctionEntry kCatalogueConditionalFunctions[] = {
    {"If", "If", "If() then() Else()", "If(Expr) then(Expr) Else(Expr)", "If(200>100) then(\"Hello\") Else(\"HI\")"},
};

// The commas in the inserted text separate the empty arguments. A new row with commas needs its
// own case in FormulaCaretBackOffset, because an unlisted name puts the caret just before the
// closing parenthesis.
constexpr FormulaFunctionEntry kCatalogueMathFunctions[] = {
    {"Number", "Number", "Number()", "Number(String)", "Number(\"200\") : 200"},
    {"Max", "Max", "Max(,)", "Max(string,string)\nMax(number,number)\nMax(Date,Date)",
     "Max(\"abc\",\"efg\") : efg\nMax(123,567) : 567\nMax(Date(11,10,2004),Date(11,10,2005)) : 11/10/2005"},
    {"Min", "Min", "Min(,)", "Min(string,string)\nMin(number,number)\nMin(Date,Date)",
     "Min(\"abc\",\"efg\") : abc\nMin(123,567) : 123\nMin(Date(11,10,2004),Date(11,10,2005)) : 11/10/2004"},
};

constexpr FormulaFunctionEntry kCatalogueTimeFunctions[] = {
    {"Hour", "Hour", "Hour()", "Hour(Date())", "Hour(Date(11,10,2004,12,10,30)) : 12"},
    {"Minute", "Minute", "Minute()", "Minute(Date())", "(Minute(Date(11,10,2004,12,10,30)) : 10"},
    {"Second", "Second", "Second()", "Second(Date())", "(Second(Date(11,10,2004,12,10,30)) : 30"},
};

constexpr FormulaFunctionEntry kCatalogueStringFunctions[] = {
    {"String", "String", "String()", "String(Number)\nString(Date()",
     "String(200) : \"200\"\nString(Date(11,10,2004)) : \"11/10/2004\""},
    {"Uppercase", "Uppercase", "Uppercase()", "Uppercase(String)", "Uppercase(\"abcd\") : ABCD"},
    {"Lowercase", "Lowercase", "Lowercase()", "Lowercase(String)", "Lowercase(\"ABCD\") : abcd"},
    {"Mid", "Mid", "Mid(,,)", "Mid(string,number,number)", "Mid(\"abcd\",1,2) : bc"},
    {"Left", "Left", "Left(,)", "Left(string,number)", "Left(\"abcd\",1) : a"},
    {"Right", "Right", "Right(,)", "Right(string,number)", "Right(\"abcd\",1) : d"},
    {"ReplaceStr", "ReplaceStr", "ReplaceStr(,,)", "ReplaceStr(string,string,string)",
     "ReplaceStr(\"abcd\",\"bc\",\"rg\") : argd"},
    {"PadLeft", "PadLeft", "PadLeft(,,)", "PadLeft(string,pad character,number)", "PadLeft(\"abcd\",\"-\",5) : -abcd"},
};

// The empty name marks these rows as no functions: InsertIntoExpression sets them plain and leaves
// the caret behind them.
constexpr FormulaFunctionEntry kCatalogueSystemVariables[] = {
    {"", "<<sysName>>", "<<sysName>>", "Name of the system", "MyComp"},
    {"", "<<UserName>>", "<<UserName>>", "Logged in User Name", "Administrator"},
};

// The position here is the category number, so the order must match
// kCatalogueFunctionCategoryTexts; a swap in one alone would put a heading over another category's
// functions. Each span carries its table's length, so added rows need no separate count.
constexpr std::array<std::span<const FormulaFunctionEntry>, kFormulaFunctionCategories> kCatalogueFunctionTable = {
    kCatalogueDateFunctions, kCatalogueConditionalFunctions, kCatalogueMathFunctions,
    kCatalogueTimeFunctions, kCatalogueStringFunctions,      kCatalogueSystemVariables,
};

constexpr std::array<const char*, kFormulaFunctionCategories> kCatalogueFunctionCategoryTexts = {
    "Date Functions", "Conditional Functions", "Math Functions",
    "Time Functions", "String Functions",      "System Variables",
};

// The first two have no parentheses: they were always built as "token words".
constexpr FormulaOperatorEntry kCatalogueConditionalOperators[] = {
    {">", "> Greater Than"}, {">=", ">= Greater Than/Equal"}, {"<", "< (Less Than)"}, {"<=", "<= (Less Than/Equal)"},
    {"=", "= (Equal)"},      {"!=", "!= (Not Equal)"},
};

constexpr FormulaOperatorEntry kCatalogueArithmeticOperators[] = {
    {"+", "+ (Add/Concat)"},
    {"-", "- (Subtract)"},
    {"*", "* (Multiply)"},
    {"/", "/ (Divide)"},
};

constexpr std::array<std::span<const FormulaOperatorEntry>, kFormulaOperatorCategories> kCatalogueOperatorTable = {
    kCatalogueConditionalOperators,
    kCatalogueArithmeticOperators,
};

constexpr std::array<const char*, kFormulaOperatorCategories> kCatalogueOperatorCategoryTexts = {
    "Conditional operators",
    "Arithmetic operators",
};

} // namespace

// The pointer refers to a constant table: it stays valid for the whole run and is not to be freed.
// Category 2 gives the table starting at "Number" with a count of 3; an unknown category gives
// null.
const FormulaFunctionEntry* FormulaFunctions(int category, int* count) {
    const bool known = category >= 0 && category < kFormulaFunctionCategories;
    if (count) *count = known ? int(kCatalogueFunctionTable[size_t(category)].size()) : 0;
    return known ? kCatalogueFunctionTable[size_t(category)].data() : nullptr;
}

const FormulaOperatorEntry* FormulaOperators(int category, int* count) {
    const bool known = category >= 0 && category < kFormulaOperatorCategories;
    if (count) *count = known ? int(kCatalogueOperatorTable[size_t(category)].size()) : 0;
    return known ? kCatalogueOperatorTable[size_t(category)].data() : nullptr;
}

QString FormulaFunctionCategoryText(int category) {
    if (category < 0 || category >= kFormulaFunctionCategories) return {};
    return QString::fromLatin1(kCatalogueFunctionCategoryTexts[size_t(category)]);
}

QString FormulaOperatorCategoryText(int category) {
    if (category < 0 || category >= kFormulaOperatorCategories) return {};
    return QString::fromLatin1(kCatalogueOperatorCategoryTexts[size_t(category)]);
}

void FillFormulaCategories(QComboBox* functions, QComboBox* operators) {
    if (functions)
        for (int c = 0; c < kFormulaFunctionCategories; ++c)
            functions->addItem(FormulaFunctionCategoryText(c), c);
    if (operators)
        for (int c = 0; c < kFormulaOperatorCategories; ++c)
            operators->addItem(FormulaOperatorCategoryText(c), c);
}

void FillFormulaCatalogue(int listId, int category, QListWidget* list) {
    if (!list) return;
    list->clear();
    int count = 0;
    if (listId == kFormulaOperatorListId) {
        const FormulaOperatorEntry* rows = FormulaOperators(category, &count);
        for (int i = 0; i < count; ++i)
            (new QListWidgetItem(QString::fromLatin1(rows[i].listText), list))->setData(Qt::UserRole, i);
    } else if (listId == kFormulaFunctionListId) {
        // The stored row counts within this category, so it must be read back together with the
        // category the list was filled for: row 1 is "Day" among the date functions but "Max"
        // among the math functions.
        const FormulaFunctionEntry* rows = FormulaFunctions(category, &count);
        for (int i = 0; i < count; ++i)
            (new QListWidgetItem(QString::fromLatin1(rows[i].listText), list))->setData(Qt::UserRole, i);
    }
}

void GetOperatorText(int category, int index, QString& token) {
    int count = 0;
    const FormulaOperatorEntry* rows = FormulaOperators(category, &count);
    // An unknown category returns null rows with count 0, so this test also prevents reading
    // through the null pointer.
    if (index >= 0 && index < count) token = QString::fromLatin1(rows[index].token);
}

void GetFunctionText(int category, int index, QString& inserted, QString& name) {
    int count = 0;
    const FormulaFunctionEntry* rows = FormulaFunctions(category, &count);
    if (index < 0 || index >= count) return;
    inserted = QString::fromLatin1(rows[index].inserted);
    // A system variable leaves name as the caller passed it, so pass an empty one: a name kept
    // from an earlier pick would make InsertIntoExpression format the variable as that function.
    if (*rows[index].name) name = QString::fromLatin1(rows[index].name);
}

void ShowFormulaItemHelp(QLabel* syntax, QLabel* example, int category, int index) {
    int count = 0;
    const FormulaFunctionEntry* rows = FormulaFunctions(category, &count);
    if (index < 0 || index >= count) return;
    if (syntax) syntax->setText(QString::fromLatin1(rows[index].syntax));
    if (example) example->setText(QString::fromLatin1(rows[index].example));
}

void MakeFieldReference(const QString& name, QString& reference) {
    reference = u'{' + name + u'}';
}

// For a catalogue function the result is the number of characters behind its first opening
// parenthesis, so it must change together with the inserted text in the tables. Names are compared
// with case.
int FormulaCaretBackOffset(const QString& name) {
    if (name.isEmpty()) return 0;
    if (name == QLatin1String("Max") || name == QLatin1String("Min") || name == QLatin1String("Left") ||
        name == QLatin1String("Right"))
        return 2;
    // "If() then() Else()" has 18 characters, and 18 - 15 = 3 is just behind "If(". Changing a
    // word or space in that text changes this number.
    if (name == QLatin1String("If")) return 15;
    // Two commas and the closing parenthesis follow the caret: "Mid(,,)" gives 7 - 3 = 4.
    if (name == QLatin1String("Mid") || name == QLatin1String("ReplaceStr") || name == QLatin1String("PadLeft"))
        return 3;
    return 1;
}

void ResetExpressionTypingFormat(QTextEdit* editor) {
    if (!editor) return;
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setForeground(editor->palette().color(QPalette::Text));
    // Without a selection this affects only the characters typed next; with one it would restyle
    // the selected text.
    editor->mergeCurrentCharFormat(plain);
}

void InsertIntoExpression(QTextEdit* editor, const QString& text, const QString& name) {
    if (!editor) return;
    QTextCursor cursor = editor->textCursor();
    // The insertion is not an undo step of the editor: the caret rule below moves away from it.
    const bool undo = editor->isUndoRedoEnabled();
    // Turning undo off also empties the document's undo stack, so typing done before the insertion
    // cannot be undone afterwards either.
    editor->setUndoRedoEnabled(false);
    // Read before insertText removes the selection; the new text begins at its lower end,
    // whichever way it was dragged.
    const int start = cursor.selectionStart();
    QTextCharFormat format;
    if (!name.isEmpty()) {
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(0, 0, 255));
    } else {
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setForeground(editor->palette().color(QPalette::Text));
    }
    cursor.insertText(text, format);
    const int end = start + int(text.size());
    // The cursor is a copy, so the editor's caret moves only with setTextCursor. "Left(,)"
    // inserted at 10 ends at 17, and 17 - 2 = 15 lies between the parenthesis and the comma.
    cursor.setPosition(end - FormulaCaretBackOffset(name));
    editor->setTextCursor(cursor);
    editor->setUndoRedoEnabled(undo);
    editor->setFocus();
    // This must follow the caret move: between a function's parentheses the caret would otherwise
    // pick up their bold blue.
    ResetExpressionTypingFormat(editor);
}
