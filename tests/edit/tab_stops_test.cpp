// Options > Text Tab Stops...: the Edit Tab Stops dialog on the label's tab stops, as a user works it.

#include "tests/support/ProgramTest.h"

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/CTextTabs.h"
#include "view/CQuorviID32View.h"
#include "view/tabs/CTabStopsDlg.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

constexpr int kOptionsTextTabStops = 38993;

QStringList ListedTabs(fw::test::DialogDriver& dialog) {
    QStringList texts;
    auto* list = dialog.dialog().Item<QListWidget>(CTabStopsDlg::IDC_TABS);
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

class TabStopsTest : public testsupport::ProgramTest {
protected:
    CQuorviID32Doc* Start() {
        if (!StartProgram()) return nullptr;
        auto* view = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        return view ? view->GetDocument() : nullptr;
    }
};

TEST_F(TabStopsTest, TheDialogListsSetsAndClearsStopsInAscendingOrderAndOkWritesThem) {
    CQuorviID32Doc* doc = Start();
    ASSERT_NE(doc, nullptr);
    CTextTabs& tabs = *doc->GetLabel().GetTextTabs();
    tabs.SetTabs({1440, 2880});
    doc->SetModifiedFlag(false);

    // Cancel after changes leaves the label and its modified flag alone.
    {
        fw::test::ModalScript script;
        script.On<CTabStopsDlg>([](fw::test::DialogDriver& dialog) {
            dialog.Click(CTabStopsDlg::IDC_CLEAR_ALL);
            dialog.Click(fw::IDCANCEL);
        });
        ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kOptionsTextTabStops));
    }
    EXPECT_EQ(tabs.GetTabs(), (std::vector<int>{1440, 2880}));
    EXPECT_FALSE(doc->IsModified());

    fw::test::ModalScript script;
    script.On<CTabStopsDlg>([](fw::test::DialogDriver& dialog) {
        EXPECT_EQ(ListedTabs(dialog), (QStringList{"1.00", "2.00"}));
        EXPECT_EQ(dialog.CurSel(CTabStopsDlg::IDC_TABS), 0);
        EXPECT_TRUE(dialog.Enabled(CTabStopsDlg::IDC_CLEAR));
        EXPECT_FALSE(dialog.Enabled(CTabStopsDlg::IDC_SET));
        // A stop already listed to the hundredth, nothing at or left of the edge, and text that is no number
        // add nothing; the rest go in by position, 10 after 2.
        for (const char* typed : {"1.004", "1.006", "0", "-3", "abc", "10", "2.5in"}) {
            dialog.SetText(CTabStopsDlg::IDC_POSITION, typed);
            EXPECT_TRUE(dialog.Enabled(CTabStopsDlg::IDC_SET)) << typed;
            dialog.Click(CTabStopsDlg::IDC_SET);
        }
        EXPECT_EQ(ListedTabs(dialog), (QStringList{"1.00", "1.01", "2.00", "2.50", "10.00"}));
        dialog.SelectIndex(CTabStopsDlg::IDC_TABS, 1);
        dialog.Click(CTabStopsDlg::IDC_CLEAR);
        dialog.SetText(CTabStopsDlg::IDC_DEFAULT, "0.25");
        dialog.Click(fw::IDOK);
    });
    ASSERT_TRUE(fw::CommandRouter::Instance().Execute(kOptionsTextTabStops));
    EXPECT_EQ(tabs.GetTabs(), (std::vector<int>{1440, 2880, 3600, 14400}));
    EXPECT_EQ(tabs.GetDefTabWidth(), 360);
    EXPECT_TRUE(doc->IsModified());
}

} // namespace
