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

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

TEST(FormulaWizardPage, TheFormulaDialogWritesThePagesExpression) {
    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    CQVDLabel label;
    runtest::SetGrid(label, 1, 1);
    const int textId = label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("old"), "Old"));
    label.AddObject(runtest::SmallText(), runtest::Constant(QStringLiteral("21"), QStringLiteral("Price")));
    const size_t sourcesBefore = label.GetAllDataSources().size();
    for (const int answer : {fw::IDCANCEL, fw::IDOK}) {
        ms.On<CFormulaDlg>([&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_EXPRESSION), "2 * {Price}");
            EXPECT_EQ(d.dialog().Item<QListWidget>(CFormulaDlg::IDC_OBJECTS)->count(), 1)
                << "only Price: neither the text being made nor the trial formula";
            EXPECT_EQ(label.GetAllDataSources().size(), sourcesBefore + 1);
            d.SetText(CFormulaDlg::IDC_EXPRESSION, QStringLiteral("{Price} * 3"));
            d.Click(CFormulaDlg::IDC_EVALUATE);
            EXPECT_EQ(d.Text(CFormulaDlg::IDC_RESULT), "63");
            return d.Press(answer == fw::IDOK ? CFormulaDlg::IDC_OK : CFormulaDlg::IDC_CANCEL);
        });
        ms.On<TTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TTextWizard>();
            d.Click(fw::ID_WIZNEXT); // Name and Location
            d.Click(fw::ID_WIZNEXT); // Text Properties
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, int(kSourceFormula));
            d.Click(fw::ID_WIZNEXT);
            DialogDriver page(*wizard.GetActivePage());
            page.SetText(TWizFormulaPg::IDC_EXPRESSION, QStringLiteral("2 * {Price}"));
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
    runtest::TestHost host;
    auto run = label.BeginRun(runtest::Options(1), &host, runtest::Printer());
    const std::vector<QStringList> pages = runtest::RunAll(*run, textId);
    run->Finish(false);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().front().section(u'=', 1), "63");
}

} // namespace
