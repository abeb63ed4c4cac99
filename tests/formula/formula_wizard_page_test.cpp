// The data-object wizard's Formula page opens the Formula dialog: what is written there comes back into
// the page's editor, the new text prints its value, and the dialog's trial formula never stays in the label.

#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/wizards/WizardTestProfile.h"

#include "datasources/formula/CFormulaDlg.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CFormulaDS.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/dataobject/TWizDataSourcePg.h"
#include "wizards/dataobject/TWizFormulaPg.h"
#include "wizards/text/TTextWizard.h"

#include <QLabel>
#include <QListWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// The two passes share one label, and Cancel comes first so that the OK pass also shows that
// cancelling left the label and its source count as they were. Price holds 21, so the page's "2 *
// {Price}" gives 42 and the dialog's "{Price} * 3" gives 63, which tells the two texts apart by
// value.
TEST(FormulaWizardPage, TheFormulaDialogWritesThePagesExpression) {
    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    CQVDLabel label;
    runtest::SetGrid(label, 1, 1);
    const int textId = label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("old"), "Old"));
    label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("21"), QStringLiteral("Price")));
    const size_t sourcesBefore = label.GetAllDataSources().size();
    for (const int answer : {fw::IDCANCEL, fw::IDOK}) {
        // Both handlers are set up before the wizard runs, because the dialogs open inside that
        // call. This one runs nested in the other: the wizard's handler clicks the page's editor
        // button, which opens the Formula dialog.
        ms.On<CFormulaDlg>([&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "2 * {Price}");
            EXPECT_EQ(d.dialog().Item<QListWidget>(CFormulaDlg::IDC_OBJECTS)->count(), 1)
                << "only Price: neither the text being made nor the trial formula";
            // The extra source is the trial formula, which is in the label only while the dialog
            // is open.
            EXPECT_EQ(label.GetAllDataSources().size(), sourcesBefore + 1);
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Price} * 3"));
            // Evaluating comes before either answer, so the cancelled pass also discards a text
            // that has already been computed.
            d.Click(CFormulaDlg::IDC_EVALUATE);
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), "63");
            return d.Press(answer == fw::IDOK ? CFormulaDlg::IDC_OK : CFormulaDlg::IDC_CANCEL);
        });
        ms.On<TTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TTextWizard>();
            d.Click(fw::ID_WIZNEXT); // Name and Location
            d.Click(fw::ID_WIZNEXT); // Text Properties
            // The kind must be chosen before the next click, since it decides that the Formula
            // page follows.
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, int(kSourceFormula));
            d.Click(fw::ID_WIZNEXT);
            // The active page is fetched only after the click that moved to it.
            DialogDriver page(*wizard.GetActivePage());
            page.SetText(TWizFormulaPg::IDC_EXPRESSION, QStringLiteral("2 * {Price}"));
            // The dialog is modal, so this click returns only once it has closed, and the checks
            // below see its outcome.
            page.Click(TWizFormulaPg::IDC_FORMULA_EDITOR);
            EXPECT_EQ(label.GetAllDataSources().size(), sourcesBefore) << "the trial formula is gone";
            const bool accepted = answer == fw::IDOK;
            EXPECT_EQ(page.Text(TWizFormulaPg::IDC_EXPRESSION), accepted ? "{Price} * 3" : "2 * {Price}");
            EXPECT_EQ(page.Text(TWizFormulaPg::IDC_RESULT), accepted ? "63" : "42");
            return d.Press(accepted ? fw::ID_WIZFINISH : fw::IDCANCEL);
        });
        const bool finished = RunDataObjectWizard(label.GetObject(textId), &label, true);
        EXPECT_EQ(finished, answer == fw::IDOK);
    }
    // Only the second pass finished the wizard, so the label runs with "{Price} * 3".
    runtest::TestHost host;
    auto run = label.BeginRun(runtest::Options(1), &host, runtest::Printer());
    const std::vector<QStringList> pages = runtest::RunAll(*run, textId);
    run->Finish(false);
    ASSERT_FALSE(pages.empty());
    // section with start 1 keeps everything after the first equals sign, leaving the value alone:
    // 21 * 3 = 63.
    EXPECT_EQ(pages.front().front().section(u'=', 1), "63");
}

// The page's tree offers the label objects, the operators and the functions of the catalogue; a function's
// example shows when it is picked and a double-click inserts any of them by the catalogue's caret rule.
TEST(FormulaWizardPage, TheTreeInsertsObjectsOperatorsAndFunctions) {
    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    CQVDLabel label;
    runtest::SetGrid(label, 1, 1);
    const int textId = label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("old"), "Old"));
    label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("21"), QStringLiteral("Price")));
    ms.On<TTextWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TTextWizard>();
        d.Click(fw::ID_WIZNEXT);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, int(kSourceFormula));
        d.Click(fw::ID_WIZNEXT);
        // A cast to a reference throws if another page is active, so the test stops here instead
        // of looking for controls on the wrong page.
        auto& page = dynamic_cast<TWizFormulaPg&>(*wizard.GetActivePage());
        auto* tree = page.Item<QTreeWidget>(TWizFormulaPg::IDC_OBJECTS);
        auto* editor = page.Item<QTextEdit>(TWizFormulaPg::IDC_EXPRESSION);
        EXPECT_EQ(tree->topLevelItemCount(), 3);
        QTreeWidgetItem* objects = tree->topLevelItem(0);
        QTreeWidgetItem* operators = tree->topLevelItem(1);
        QTreeWidgetItem* functions = tree->topLevelItem(2);
        EXPECT_EQ(objects->text(0), "Label Objects");
        EXPECT_EQ(operators->text(0), "Operators");
        EXPECT_EQ(functions->text(0), "Functions");
        EXPECT_EQ(objects->childCount(), 1) << "Price only, not the text being made";
        EXPECT_EQ(operators->childCount(), 2);
        EXPECT_EQ(functions->childCount(), 6);
        EXPECT_EQ(functions->child(4)->childCount(), 8) << "the string functions";
        // Emitting the signal does not move the selection, so the item is made current first; the
        // example text depends on that.
        const auto pick = [&](QTreeWidgetItem* item) {
            tree->setCurrentItem(item);
            emit tree->itemDoubleClicked(item, 0);
        };
        pick(functions->child(1)->child(0)); // If
        EXPECT_EQ(page.GetDlgItemText(TWizFormulaPg::IDC_EXAMPLE), "If(200>100) then(\"Hello\") Else(\"HI\")");
        EXPECT_EQ(editor->toPlainText(), "If() then() Else()");
        // Position 3 lies just behind "If(", so the next inserts land in the condition.
        EXPECT_EQ(editor->textCursor().position(), 3);
        pick(objects->child(0));
        // An insert here would show up in the full text compared below.
        pick(operators->child(0));           // Conditional operators: nothing to insert
        pick(operators->child(0)->child(0)); // ">"
        editor->insertPlainText(QStringLiteral("20"));
        // Typed into the next argument, as a user clicks there.
        const auto typeBehind = [editor](const QString& anchor, const QString& text) {
            // textCursor() returns a copy, so the moved cursor has to be set back on the editor.
            // The first match of the anchor counts: "then(" starts at 15 in "If({Price}>20) then()
            // Else()", which puts the caret at 20.
            QTextCursor cursor = editor->textCursor();
            cursor.setPosition(int(editor->toPlainText().indexOf(anchor) + anchor.size()));
            editor->setTextCursor(cursor);
            editor->insertPlainText(text);
        };
        typeBehind(QStringLiteral("then("), QStringLiteral("\"big\""));
        EXPECT_EQ(editor->toPlainText(), "If({Price}>20) then(\"big\") Else()");
        QTextCursor typed(editor->document());
        // charFormat() describes the character before the cursor, so one past the start of "big"
        // reads the format of its "b".
        typed.setPosition(int(editor->toPlainText().indexOf(QStringLiteral("big")) + 1));
        EXPECT_NE(typed.charFormat().fontWeight(), QFont::Bold) << "typed text is plain";
        pick(operators);
        EXPECT_EQ(page.GetDlgItemText(TWizFormulaPg::IDC_EXAMPLE), "") << "only a function shows an example";
        typeBehind(QStringLiteral("Else("), QStringLiteral("\"small\""));
        // Price is 21 and 21 > 20 holds, so the first branch is the result.
        EXPECT_EQ(page.GetDlgItemText(TWizFormulaPg::IDC_RESULT), "big");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(RunDataObjectWizard(label.GetObject(textId), &label, true));
    // The object's source is looked up again after finishing, to check what the label now holds
    // and not what the page showed.
    EXPECT_EQ(label.GetDataSource(label.GetObject(textId))->GetData(), "big");
}

} // namespace
