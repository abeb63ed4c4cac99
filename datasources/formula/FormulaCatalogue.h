#pragma once
// The vocabulary offered for writing a formula: operator and function categories, each function's inserted,
// syntax and example text, the written form of a reference to a label object, and how a picked item goes
// into the expression editor with the caret ready for its first argument. Fixed texts, not translated.
// Both formula editors (the Formula dialog and the wizard's Formula page) use it; it holds no state.

#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QTextEdit;

// The control ids of the function and operator lists in both editors, which pick what a list shows.
inline constexpr int kFormulaFunctionListId = 1265;
inline constexpr int kFormulaOperatorListId = 1266;

inline constexpr int kFormulaFunctionCategories = 6;
inline constexpr int kFormulaOperatorCategories = 2;

// One function of the catalogue as the tables hold it.
struct FormulaFunctionEntry {
    const char* name;     // list text and insertion name; empty for a system variable
    const char* listText; // the list shows the name, or the variable itself
    const char* inserted;
    const char* syntax;
    const char* example;
};

struct FormulaOperatorEntry {
    const char* token;
    const char* listText;
};

// The catalogue's rows of a category; count 0 for a category outside the table.
const FormulaFunctionEntry* FormulaFunctions(int category, int* count);
const FormulaOperatorEntry* FormulaOperators(int category, int* count);
QString FormulaFunctionCategoryText(int category);
QString FormulaOperatorCategoryText(int category);

// Appends the function categories to the first combo and the operator categories to the second, each with
// its number as item data; a null combo is skipped and nothing is removed first.
void FillFormulaCategories(QComboBox* functions, QComboBox* operators);
// Empties the list, then fills it with the operators (list id 1266) or functions (1265) of the category,
// each with its index as item data; any other list id or category leaves it empty.
void FillFormulaCatalogue(int listId, int category, QListWidget* list);
// Out of range leaves the outputs unchanged; a system variable sets the inserted text only.
void GetOperatorText(int category, int index, QString& token);
void GetFunctionText(int category, int index, QString& inserted, QString& name);
// Shows a function's syntax and example texts; either label may be null.
void ShowFormulaItemHelp(QLabel* syntax, QLabel* example, int category, int index);
void MakeFieldReference(const QString& name, QString& reference);
// Replaces the editor's selection by text. A function (non-empty name) is set bold in pure blue with the
// caret just behind its first opening parenthesis; anything else leaves the caret behind it. What is typed
// next is plain.
void InsertIntoExpression(QTextEdit* editor, const QString& text, const QString& name);
// Where InsertIntoExpression puts the caret, counted back from the end of the inserted text.
int FormulaCaretBackOffset(const QString& name);
// Makes what is typed next plain: not bold, not italic, in the window-text colour.
void ResetExpressionTypingFormat(QTextEdit* editor);
