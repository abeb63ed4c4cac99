// The Formula dialog where users meet it: a text's and a bar code's Data page switched to a formula open it
// with "Data type options...", and what was written there is what the object shows and prints after OK;
// Cancel on the sheet leaves the label as it was.

#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/support/LabelFixture.h"

#include "datasources/formula/CFormulaDlg.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/picture/CImageDataPage.h"
#include "properties/richtext/CRichTextDlg.h"
#include "properties/text/CTextDataPage.h"
#include "qvd32/data/CFormulaDS.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// One object kind together with the control ids of its own Data page, so the same steps can be run
// on pages implemented by different classes.
struct FormulaPageCase {
    const char* what;
    quint16 kind;
    int dataTypeId, optionsId;
};

const FormulaPageCase kFormulaPageCases[] = {
    {"text", kKindText, CTextDataPage::IDC_DATA_TYPE, CTextDataPage::IDC_DATA_TYPE_OPTIONS},
    {"Code 128", testsupport::BarCode(kCode128), CDataPropPage::IDC_DATA_TYPE, CDataPropPage::IDC_DATA_TYPE_OPTIONS},
    {"rich text", kKindRichText, CRichTextDlg::IDC_DATA_TYPE, CRichTextDlg::IDC_DATA_TYPE_OPTIONS},
    {"picture", kKindPicture, CImageDataPage::IDC_DATA_TYPE, CImageDataPage::IDC_DATA_TYPE_OPTIONS},
};

// Holds one label with a Qty field of value 3, from which the formulas in these tests compute. The
// selection opens the property sheet, and the modal script plays the user in the sheet and in the
// dialog opened from it.
class FormulaDataPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtest::SetGrid(label, 1, 1);
        qtyObject = testsupport::Add(label, kKindText, runtest::Constant(QStringLiteral("3"), QStringLiteral("Qty")));
    }
    // The object bound to a formula, if any.
    const CLabelObj* FormulaObject() const {
        // Returns the first formula-bound object found, or null. That is unambiguous only while
        // the label has at most one, which is why the tests remove the bound object before moving
        // on to the next kind.
        for (const CLabelObj* object : label.GetAllLabelObjs())
            if (dynamic_cast<const CFormulaDS*>(label.GetDataSource(object))) return object;
        return nullptr;
    }
    QString Printed(int objectId) {
        runtest::TestHost host;
        auto run = label.BeginRun(runtest::Options(1), &host, runtest::Printer());
        const std::vector<QStringList> pages = runtest::RunAll(*run, objectId);
        run->Finish(false);
        // Takes the first entry of the first page and keeps what follows its first "=", so a value
        // containing further "=" signs stays whole. The "?" stands for a run that yielded nothing
        // and makes the comparison fail visibly instead of reading an empty list.
        return pages.empty() || pages.front().isEmpty() ? QStringLiteral("?") : pages.front().front().section(u'=', 1);
    }

    CQVDLabel label;
    CLabelObj* qtyObject = nullptr;
    TSelectList selection;
    TUndoStack undo;
    fw::test::ModalScript ms;
};

// Each kind goes through the sheet twice on the same object, first cancelled and then accepted.
// The accepted pass again expects the options button to be disabled at first, so it also relies on
// Cancel having restored the constant.
TEST_F(FormulaDataPagesTest, DataTypeOptionsOpensTheFormulaDialogAndOkPrintsItsValue) {
    for (const FormulaPageCase& c : kFormulaPageCases) {
        SCOPED_TRACE(c.what);
        CLabelObj* object = testsupport::AddData(label, c.kind, QStringLiteral("123"), 1440, -1440);
        for (const int answer : {fw::IDCANCEL, fw::IDOK}) {
            const testsupport::LabelState before = testsupport::Capture(label);
            selection.RemoveAll();
            selection.Select(label.GetObject(object->GetID()));
            // The expectations inside the dialog handler count only if it runs. Without this flag,
            // a button that opened nothing would skip them silently.
            bool dialogRan = false;
            // Both handlers are registered before Properties is called, because the modal windows
            // run inside that call. They nest: the sheet's handler clicks the options button, and
            // the formula dialog runs to its end before that click returns.
            ms.On<CFormulaDlg>([&](DialogDriver& d) {
                dialogRan = true;
                auto* objects = d.dialog().Item<QListWidget>(CFormulaDlg::IDC_OBJECTS);
                EXPECT_EQ(objects->count(), 1) << "Qty, not the object the formula is for";
                // 3 * 41 gives 123, the same text the object held as a constant. The value alone
                // therefore would not prove the switch; finding the object through FormulaObject
                // does.
                d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Qty}*41"));
                d.Click(CFormulaDlg::IDC_EVALUATE);
                EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), "123");
                return d.Press(CFormulaDlg::IDC_OK);
            });
            ms.On<CObjPropSheet>([&](DialogDriver& sheet) {
                DialogDriver page(*sheet.Dialog<CObjPropSheet>().GetPage(0));
                EXPECT_FALSE(page.Enabled(c.optionsId)) << "a constant has no options";
                // Choosing the formula type is what enables the options button, so this has to
                // come before the click.
                page.SelectItemData(c.dataTypeId, int(kSourceFormula));
                EXPECT_TRUE(page.Enabled(c.optionsId));
                page.Click(c.optionsId);
                return sheet.Press(answer);
            });
            selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
            EXPECT_TRUE(dialogRan);
            if (answer == fw::IDCANCEL) {
                EXPECT_EQ(testsupport::Capture(label), before) << "Cancel on the sheet undoes the dialog too";
                // No formula is bound after Cancel, so the lookup and the print check below apply
                // to the accepted pass only.
                continue;
            }
            const CLabelObj* bound = FormulaObject();
            ASSERT_TRUE(bound);
            EXPECT_EQ(label.GetDataSource(bound)->GetData(), "123");
            EXPECT_EQ(Printed(bound->GetID()), "123");
            // Leaves Qty as the only object again, so that the next kind also finds exactly one
            // entry in the dialog's object list and FormulaObject cannot return a leftover.
            label.RemoveObject(bound->GetID());
        }
    }
}

// Here the object starts out bound to a formula, so the dialog writes into a source that already
// exists. Pressing OK in the dialog but Cancel on the sheet must still bring the old expression
// back.
TEST_F(FormulaDataPagesTest, CancelOnTheSheetTakesBackWhatTheDialogWroteIntoAFormula) {
    for (const FormulaPageCase& c : kFormulaPageCases) {
        SCOPED_TRACE(c.what);
        auto formula = std::make_unique<CFormulaDS>();
        // The stored expression refers to the field by data source id, and the operand record
        // pairs that id with its name. The dialog shows the name form, which is why the handler
        // below expects "{Qty}*2".
        formula->SetExpression(QStringLiteral("{%1}*2").arg(label.GetDataSource(qtyObject)->GetID()));
        formula->SetOperands({{label.GetDataSource(qtyObject)->GetID(), QStringLiteral("Qty")}});
        CLabelObj* object = testsupport::Add(label, c.kind, std::move(formula));
        object->SetPosition(1440, -1440);
        // Cancel comes first so that the second pass starts from "{Qty}*2" again. Had the
        // cancelled edit stuck, the dialog would open with "{Qty}*3" in the second pass.
        for (const int answer : {fw::IDCANCEL, fw::IDOK}) {
            const testsupport::LabelState before = testsupport::Capture(label);
            selection.RemoveAll();
            selection.Select(label.GetObject(object->GetID()));
            ms.On<CFormulaDlg>([&](DialogDriver& d) {
                EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "{Qty}*2");
                d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Qty}*3"));
                return d.Press(CFormulaDlg::IDC_OK);
            });
            ms.On<CObjPropSheet>([&](DialogDriver& sheet) {
                DialogDriver page(*sheet.Dialog<CObjPropSheet>().GetPage(0));
                page.Click(c.optionsId);
                return sheet.Press(answer);
            });
            selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
            const CLabelObj* bound = FormulaObject();
            ASSERT_TRUE(bound);
            if (answer == fw::IDCANCEL) {
                EXPECT_EQ(testsupport::Capture(label), before);
                // The old formula gives 3 * 2 = 6 and the edited one 3 * 3 = 9, so the value tells
                // which expression survived.
                EXPECT_EQ(label.GetDataSource(bound)->GetData(), "6");
            } else {
                EXPECT_EQ(label.GetDataSource(bound)->GetData(), "9");
                EXPECT_EQ(Printed(bound->GetID()), "9");
                label.RemoveObject(bound->GetID());
            }
        }
    }
}

TEST_F(FormulaDataPagesTest, CurrentValueShowsTheNewFormulasValueBeforeTheSheetCloses) {
    // The rich-text page has no Current Value box: its editor holds the text.
    for (const FormulaPageCase& c : kFormulaPageCases) {
        if (c.kind == kKindRichText) continue;
        SCOPED_TRACE(c.what);
        auto formula = std::make_unique<CFormulaDS>();
        formula->SetExpression(QStringLiteral("{%1}*2").arg(label.GetDataSource(qtyObject)->GetID()));
        formula->SetOperands({{label.GetDataSource(qtyObject)->GetID(), QStringLiteral("Qty")}});
        CLabelObj* object = testsupport::Add(label, c.kind, std::move(formula));
        object->SetPosition(1440, -1440);
        selection.RemoveAll();
        // A sheet opens for whatever is selected, so the previous kind's object is dropped from
        // the selection before this one is added.
        selection.Select(object);
        constexpr int kCurrentValue = 1001; // the same control on the three pages
        ms.On<CFormulaDlg>([&](DialogDriver& d) {
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Qty}*5"));
            return d.Press(CFormulaDlg::IDC_OK);
        });
        ms.On<CObjPropSheet>([&](DialogDriver& sheet) {
            DialogDriver page(*sheet.Dialog<CObjPropSheet>().GetPage(0));
            EXPECT_EQ(page.Text(kCurrentValue), "6");
            page.Click(c.optionsId);
            // Read while the sheet is still open and before OK: the value goes from 3 * 2 = 6 to 3
            // * 5 = 15 as soon as the dialog has closed, so the page has to refresh itself when
            // the options click returns.
            EXPECT_EQ(page.Text(kCurrentValue), "15");
            return sheet.Press(fw::IDOK);
        });
        selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
        const CLabelObj* bound = FormulaObject();
        ASSERT_TRUE(bound);
        EXPECT_EQ(label.GetDataSource(bound)->GetData(), "15");
        label.RemoveObject(bound->GetID());
    }
}

} // namespace
