// The Formula dialog on a real label with several fields: what Evaluate shows is what the print run prints,
// a wrong formula shows its error with the caret where it lies, OK on a wrong one keeps the dialog open,
// Cancel puts back exactly what the source held, and the label objects and catalogue lists insert what they
// should.

#include "tests/qvd32/run/RunTestSupport.h"

#include "datasources/formula/CFormulaDlg.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/label/CQVDLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using FormulaOperands = std::vector<CFormulaDS::tagOPERANDINFO>;

// Sets up four fields with known values (Qty 3, Price 2.5, Lot 41, Name "widget") and an empty
// formula called Total bound to a text object. RunDialog edits that formula through the scripted
// dialog, and Printed shows what the same text object yields in a print run, so the two results
// can be compared.
class FormulaDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtest::SetGrid(label, 1, 1);
        qty = AddField(runtest::Constant(QStringLiteral("3"), QStringLiteral("Qty")));
        price = AddField(runtest::Constant(QStringLiteral("2.5"), QStringLiteral("Price")));
        auto serial = runtest::Serial(41);
        serial->SetName(QStringLiteral("Lot"));
        lot = AddField(std::move(serial));
        name = AddField(runtest::Constant(QStringLiteral("widget"), QStringLiteral("Name")));
        auto formula = std::make_unique<CFormulaDS>();
        formula->SetName(QStringLiteral("Total"));
        totalText = label.AddObject(runtest::SmallText(), std::move(formula));
        // Two kinds of id are kept: totalText names the label object that Printed follows,
        // formulaId names its data source. They are not interchangeable.
        formulaId = label.GetDataSource(label.GetObject(totalText))->GetID();
    }

    // Returns the id of the data source and not that of the new object, because stored expressions
    // and operand records refer to fields by source id.
    int AddField(std::unique_ptr<CDataSource> source) {
        return label.GetDataSource(label.GetObject(label.AddObject(runtest::SmallText(), std::move(source))))->GetID();
    }
    // Looked up again on each call instead of being cached. The cast result is dereferenced
    // unchecked, so formulaId must name a formula source.
    CFormulaDS& Formula() { return *dynamic_cast<CFormulaDS*>(label.GetDataSource(formulaId)); }

    // Runs the dialog on the label's formula as the Data pages do.
    int RunDialog(const std::function<int(DialogDriver&, CFormulaDlg&)>& user) {
        // The handler must be in place before DoModal, which blocks until the scripted user ends
        // the dialog. The callback is captured by reference, which is fine because it outlives
        // that call.
        ms.On<CFormulaDlg>([&](DialogDriver& d) { return user(d, d.Dialog<CFormulaDlg>()); });
        CFormulaDlg dialog;
        dialog.SetDataSource(&Formula(), &label);
        return dialog.DoModal();
    }

    // What the formula's text prints on the first label of a print run.
    QString Printed() {
        runtest::TestHost host;
        auto run = label.BeginRun(runtest::Options(1), &host, runtest::Printer());
        const std::vector<QStringList> pages = runtest::RunAll(*run, totalText);
        run->Finish(false);
        // Keeps the text behind the first "=" of the first entry; "?" marks a run without output,
        // so a missing print cannot pass for an empty value.
        return pages.empty() || pages.front().isEmpty() ? QStringLiteral("?") : pages.front().front().section(u'=', 1);
    }

    static QTextEdit* Editor(DialogDriver& d) { return d.dialog().Item<QTextEdit>(CFormulaDlg::IDC_EXPRESSION); }
    // Selects the row first, since the signal carries the list's current item, and then emits the
    // signal directly instead of simulating mouse events.
    static void DoubleClick(DialogDriver& d, int listId, int row) {
        d.SelectIndex(listId, row);
        auto* list = d.dialog().Item<QListWidget>(listId);
        emit list->itemDoubleClicked(list->currentItem());
    }
    // Sends the key straight to the editor and returns after it has been handled. A key that types
    // something needs its text as well; an arrow key is sent without one.
    static void TypeKey(DialogDriver& d, Qt::Key key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(Editor(d), &press);
    }

    CQVDLabel label;
    fw::test::ModalScript ms;
    int qty = 0, price = 0, lot = 0, name = 0, formulaId = 0, totalText = 0;
};

TEST_F(FormulaDlgTest, EvaluateShowsWhatThePrintPrints) {
    struct Case {
        const char* typed;
        const char* value;
    };
    // Worked from the fixture's values: 3 * 2.5 is 7.5, and Lot 41 padded with "0" to 6 places is
    // 000041. Mid counts from 0, so Mid("widget",1,3) is "idg", and the last two characters of
    // "300" are "00". Both Lot cases expect 41 although print runs lie between them, so a run here
    // must not advance the serial number.
    const Case cases[] = {
        {"{Qty}*{Price}", "7.5"},
        {"Uppercase({Name}) + \"-\" + String({Lot})", "WIDGET-41"},
        {"If({Qty}>2) then(\"many\") Else(\"few\")", "many"},
        {"PadLeft(String({Lot}),\"0\",6)", "000041"},
        {"Mid({Name},1,3) + Right(String({Qty}*100),2)", "idg00"},
        {"FormatDate(Date(11,10,2004),2,0)", "11-04"},
        {"Max({Qty},{Price})", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown;
        const int answer = RunDialog([&](DialogDriver& d, CFormulaDlg&) {
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QString::fromUtf8(c.typed));
            d.Click(CFormulaDlg::IDC_EVALUATE);
            EXPECT_TRUE(d.Enabled(CFormulaDlg::IDC_RESULT_GROUP));
            shown = d.Text(CFormulaDlg::IDC_RESULT);
            return d.Press(CFormulaDlg::IDC_OK);
        });
        EXPECT_EQ(answer, fw::IDOK);
        EXPECT_EQ(shown, c.value);
        // Compared with the dialog's own result, since what matters is that both ways of
        // evaluating agree. The print takes place after OK, from the expression as stored.
        EXPECT_EQ(Printed(), shown) << "stored as " << Formula().GetExpression().toStdString();
    }
}

TEST_F(FormulaDlgTest, AWrongFormulaShowsItsErrorWithTheCaretThereAndTypingClearsIt) {
    struct Case {
        const char* typed;
        const char* message;
        int caret; // -1: the evaluation failed, the caret stays where it was
    };
    // The first four formulas do not parse, and the caret moves to the fault: 4 is where "Left"
    // begins, and 10 is the end of "({Qty} + 1", where the parenthesis is missed. The last two
    // parse but fail on their values, as 2.5 - 2.5 is 0 and "widget" is no date, so there is no
    // position to show.
    const Case cases[] = {
        {"{Qty}*", "Not a valid Expression", 6},
        {"1 + Left({Name})", "Invalid number of arguments", 4},
        {"Lenght({Name})", "Function name not found", 0},
        {"({Qty} + 1", "Missing ending paranthesis", 10},
        {"{Qty}/({Price}-2.5)", "Division by zero", -1},
        {"Day({Name})", "Error in Day() function,Date Expression expected", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RunDialog([&](DialogDriver& d, CFormulaDlg&) {
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QString::fromUtf8(c.typed));
            // Puts the caret at a known place, so that a caret expected to stay there can be told
            // from one moved to an error further left.
            Editor(d)->moveCursor(QTextCursor::End);
            d.Click(CFormulaDlg::IDC_EVALUATE);
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), c.message);
            EXPECT_TRUE(d.Enabled(CFormulaDlg::IDC_RESULT_GROUP));
            const int end = int(QString::fromUtf8(c.typed).size());
            EXPECT_EQ(Editor(d)->textCursor().position(), c.caret < 0 ? end : c.caret);
            // The result belongs to the text that was evaluated. Moving the caret leaves that text
            // unchanged and keeps the result, while the blank typed next edits it, so the message
            // goes and its group is disabled.
            TypeKey(d, Qt::Key_Left);
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), c.message) << "an arrow key keeps the result";
            TypeKey(d, Qt::Key_Space, QStringLiteral(" "));
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), "");
            EXPECT_FALSE(d.Enabled(CFormulaDlg::IDC_RESULT_GROUP));
            return d.Press(CFormulaDlg::IDC_CANCEL);
        });
    }
}

// Walks through evaluate, a refused OK and Cancel in one dialog session. The source is changed
// twice on the way, so Cancel has to restore from what was saved at opening and not from the
// source's present state.
TEST_F(FormulaDlgTest, OkOnAWrongFormulaStaysOpenAndCancelPutsBackWhatTheSourceHeld) {
    const QString stored = QStringLiteral("{%1}+1").arg(price);
    // Also a formula that never validated: Cancel gives it back as it was.
    for (const QString& opened : {stored, QStringLiteral("1 +"), QString()}) {
        SCOPED_TRACE(opened.toStdString());
        Formula().SetExpression(opened);
        Formula().SetOperands({{price, QStringLiteral("Price")}});
        const int answer = RunDialog([&](DialogDriver& d, CFormulaDlg& dialog) {
            // Only this variant contains a field id to be turned into a name; the other two have
            // nothing to translate.
            if (opened == stored) {
                EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "{Price}+1");
            }
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Qty}*{Lot}"));
            d.Click(CFormulaDlg::IDC_EVALUATE);
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), "123");
            // Evaluate already writes into the source, with names replaced by ids, before OK is
            // pressed. Cancel therefore has real changes to undo.
            EXPECT_EQ(Formula().GetExpression(), QStringLiteral("{%1}*{%2}").arg(qty).arg(lot));
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Qty}*"));
            // Clicked and not pressed as a final answer, because the dialog is expected to refuse
            // and remain open for the steps that follow.
            d.Click(CFormulaDlg::IDC_OK);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), "<<Error In Formula>>");
            // The refused OK leaves the source with an empty expression for the moment, so nothing
            // of the opened formula can be recovered from there.
            EXPECT_EQ(Formula().GetExpression(), "");
            // The saved text is in the form shown to the user, with "{Price}" in place of the id.
            // An expression that never validated is kept exactly as it was opened.
            EXPECT_EQ(dialog.InitialExpression(), opened == stored ? QStringLiteral("{Price}+1") : opened);
            return d.Press(CFormulaDlg::IDC_CANCEL);
        });
        EXPECT_EQ(answer, fw::IDCANCEL);
        EXPECT_EQ(Formula().GetExpression(), opened);
        // Evaluating used Qty and Lot, so the operand list has to be put back along with the
        // expression, down to the single Price record.
        EXPECT_EQ(Formula().GetOperands(), (FormulaOperands{{price, QStringLiteral("Price")}}));
    }
}

TEST_F(FormulaDlgTest, OkWithoutChangesStoresTheSameFormulaAgainUnderARenamedField) {
    Formula().SetExpression(QStringLiteral("{%1}*2").arg(price));
    Formula().SetOperands({{price, QStringLiteral("Price")}});
    // Renamed after the formula was stored: the expression holds the id and is unaffected, while
    // the operand record still has the old name. The dialog must show the new name, and OK must
    // bring the record up to date.
    label.GetDataSource(price)->SetName(QStringLiteral("Unit price"));
    RunDialog([&](DialogDriver& d, CFormulaDlg&) {
        EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "{Unit price}*2");
        return d.Press(CFormulaDlg::IDC_OK);
    });
    EXPECT_EQ(Formula().GetExpression(), QStringLiteral("{%1}*2").arg(price));
    EXPECT_EQ(Formula().GetOperands(), (FormulaOperands{{price, QStringLiteral("Unit price")}}));
    EXPECT_EQ(Printed(), "5");
}

TEST_F(FormulaDlgTest, ListsInsertObjectsOperatorsAndFunctionsWithTheirHelp) {
    RunDialog([&](DialogDriver& d, CFormulaDlg&) {
        auto* objects = d.dialog().Item<QListWidget>(CFormulaDlg::IDC_OBJECTS);
        QStringList names;
        for (int row = 0; row < objects->count(); ++row)
            names << objects->item(row)->text().section(QStringLiteral(" - "), 0, 0);
        EXPECT_EQ(names, (QStringList{"Lot", "Name", "Price", "Qty"})) << "sorted, without the formula itself";
        const int qtyRow = int(names.indexOf(QStringLiteral("Qty")));
        DoubleClick(d, CFormulaDlg::IDC_OBJECTS, qtyRow);
        // The second double click inserts the reference again but must not record the operand
        // twice: records are per field, not per use.
        DoubleClick(d, CFormulaDlg::IDC_OBJECTS, qtyRow);
        EXPECT_EQ(Formula().GetOperands(), (FormulaOperands{{qty, QStringLiteral("Qty")}})) << "one record";
        EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "{Qty}{Qty}");

        d.SetText(CFormulaDlg::IDC_EXPRESSION, QString());
        // Chosen by the category number stored with the item and not by its row; the functions
        // list is then filled for that category, and row 6 in it is ReplaceStr.
        d.SelectItemData(CFormulaDlg::IDC_FUNCTION_CATEGORY, 4); // String Functions
        DoubleClick(d, CFormulaDlg::IDC_FUNCTIONS, 6);           // ReplaceStr
        EXPECT_EQ(d.Text(CFormulaDlg::IDC_SYNTAX), "ReplaceStr(string,string,string)");
        EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXAMPLE), "ReplaceStr(\"abcd\",\"bc\",\"rg\") : argd");
        // "ReplaceStr(" has 11 characters, so the caret is in the first argument slot and the next
        // double click puts "{Name}" there.
        EXPECT_EQ(Editor(d)->textCursor().position(), 11);
        DoubleClick(d, CFormulaDlg::IDC_OBJECTS, int(names.indexOf(QStringLiteral("Name"))));
        // Typed into the argument slots the insertion left: behind each comma.
        for (const QString& argument : {QStringLiteral("\"dg\""), QStringLiteral("\"DG\"")}) {
            // After an argument the caret stands in front of a comma; one step to the right passes
            // it and reaches the next empty slot.
            Editor(d)->moveCursor(QTextCursor::NextCharacter);
            Editor(d)->insertPlainText(argument);
        }
        d.SelectItemData(CFormulaDlg::IDC_OPERATOR_CATEGORY, 1);
        // The caret is still in front of the closing parenthesis, so without this move the
        // operator would land inside the last argument.
        Editor(d)->moveCursor(QTextCursor::End);
        DoubleClick(d, CFormulaDlg::IDC_OPERATORS, 0); // "+ (Add/Concat)" inserts "+"
        d.SelectItemData(CFormulaDlg::IDC_FUNCTION_CATEGORY, 5);
        DoubleClick(d, CFormulaDlg::IDC_FUNCTIONS, 1);
        EXPECT_EQ(d.Text(CFormulaDlg::IDC_SYNTAX), "Logged in User Name");
        EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "ReplaceStr({Name},\"dg\",\"DG\")+<<UserName>>");
        d.Click(CFormulaDlg::IDC_EVALUATE);
        // Only the start is fixed: "dg" in "widget" becomes "DG", and the login name that follows
        // differs between machines.
        EXPECT_TRUE(d.Text(CFormulaDlg::IDC_RESULT).startsWith(QStringLiteral("wiDGet")));
        return d.Press(CFormulaDlg::IDC_OK);
    });
    // The field reference is stored by id, while the system variable has none and stays in the
    // expression as typed.
    EXPECT_EQ(Formula().GetExpression(), QStringLiteral("ReplaceStr({%1},\"dg\",\"DG\")+<<UserName>>").arg(name));
}

} // namespace
