// The label wizard on a new document through the modal hook: the four pages lay out a sheet that Finish
// gives the label, counts outside 1 to 100 keep the wizard on its page, and the summary reports a save that
// did not happen.

#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/wizard/TLabelWizard.h"
#include "labelstock/wizard/TLblWizLabelLayoutPg.h"
#include "labelstock/wizard/TLblWizLayoutPropertiesPg.h"
#include "labelstock/wizard/TLblWizPageLayoutPg.h"
#include "labelstock/wizard/TLblWizSummaryPage.h"
#include "qvd32/label/CQVDLabel.h"
#include "tests/support/Installation.h"
#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Gives each test a temporary folder holding an install directory and a registry file, and a label
// window whose document the wizard runs on. A test scripts the dialog first and then calls
// RunForNewDocument, whose result tells Finish from Cancel.
class LabelWizardTest : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        install = folder.filePath(QStringLiteral("install"));
        // Saving a layout into a missing folder fails, so the directory has to exist before a test
        // stores a user layout in it.
        QDir().mkpath(install);
        // A failure here returns before the window is made. The test body is then skipped, but
        // TearDown still runs and resets an empty pointer, which does nothing.
        ASSERT_TRUE(testsupport::UseRegistryFile(folder.filePath(QStringLiteral("registry.ini")), install));
        window = std::make_unique<testsupport::LabelWindow>();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the window is destroyed while the registry override and the
        // base services are still in place.
        window.reset();
        fw::reg::OverrideForTests({});
        ServicesTest::TearDown();
    }
    // Valid between SetUp and TearDown, since the window is dereferenced without a check.
    CQuorviID32Doc& Doc() const { return window->Doc(); }

    // Page Properties: Letter in inches, half-inch top margin, no side margin.
    static void FillPageProperties(TLabelWizard& wizard) {
        DialogDriver page(wizard.PageLayoutPage());
        // The fields take inches as text, while the layout holds 1440 units to the inch: 8.5
        // becomes 12240, 11 becomes 15840, 0.5 becomes 720 and 0.25 becomes 360. The caller still
        // has to press Next.
        page.SetText(TLblWizPageLayoutPg::IDC_PAGE_WIDTH, QStringLiteral("8.5"));
        page.SetText(TLblWizPageLayoutPg::IDC_PAGE_HEIGHT, QStringLiteral("11"));
        page.SetText(TLblWizPageLayoutPg::IDC_TOP, QStringLiteral("0.5"));
        page.SetText(TLblWizPageLayoutPg::IDC_SIDE, QStringLiteral("0.25"));
    }

    // Declared first so that it is destroyed last; its destructor removes the directory and what
    // the test wrote there.
    QTemporaryDir folder;
    QString install;
    std::unique_ptr<testsupport::LabelWindow> window;
};

TEST_F(LabelWizardTest, FourPagesLayOutTheNewLabel) {
    ModalScript script;
    // This registers the handler; it runs once RunForNewDocument opens the wizard, so the script
    // has to be complete before that call.
    script.On<TLabelWizard>([](DialogDriver& d) {
        auto& wizard = d.Dialog<TLabelWizard>();
        // The new-label banner carries its picture (64 pixels high; the captions alone need 56).
        EXPECT_GE(wizard.GetBannerHeight(), 64);
        FillPageProperties(wizard);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver labels(wizard.LabelLayoutPage());
        // Next made the label as large as the page.
        EXPECT_EQ(labels.Text(TLblWizLabelLayoutPg::IDC_WIDTH).toFloat(), 8.5f);
        labels.SetText(TLblWizLabelLayoutPg::IDC_ROWS, QStringLiteral("10"));
        labels.SetText(TLblWizLabelLayoutPg::IDC_COLUMNS, QStringLiteral("3"));
        labels.SetText(TLblWizLabelLayoutPg::IDC_WIDTH, QStringLiteral("2.625"));
        labels.SetText(TLblWizLabelLayoutPg::IDC_HEIGHT, QStringLiteral("1"));
        labels.Click(TLblWizLabelLayoutPg::IDC_ROUNDED);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver pitch(wizard.LayoutPropertiesPage());
        EXPECT_TRUE(pitch.Enabled(TLblWizLayoutPropertiesPg::IDC_AUTO_SPACING));
        // With automatic spacing on, the pitch follows from the page, margins, label size and
        // counts, so the field for typing it is disabled.
        pitch.SetCheck(TLblWizLayoutPropertiesPg::IDC_AUTO_SPACING, 1);
        EXPECT_FALSE(pitch.Enabled(TLblWizLayoutPropertiesPg::IDC_HORZ_PITCH));
        d.Click(fw::ID_WIZNEXT);
        DialogDriver summary(wizard.SummaryPage());
        EXPECT_EQ(summary.Text(TLblWizSummaryPage::IDC_DESIGN_MODE), QStringLiteral("Single Page"));
        EXPECT_EQ(summary.Text(TLblWizSummaryPage::IDC_PAGE_SIZE), QStringLiteral("8.50 x 11.00"));
        EXPECT_EQ(summary.Text(TLblWizSummaryPage::IDC_ROWS), QStringLiteral("10"));
        EXPECT_EQ(summary.Text(TLblWizSummaryPage::IDC_SHAPE), QStringLiteral("Rounded Rectangle"));
        EXPECT_FALSE(summary.Enabled(TLblWizSummaryPage::IDC_SAVE)); // no name yet
        return d.Press(fw::ID_WIZFINISH);
    });
    // True means the wizard ended with Finish; the checks below read the result from the document,
    // not from the pages.
    ASSERT_TRUE(TLabelWizard::RunForNewDocument(Doc()));
    const CLabelLayout& layout = Doc().GetLabel().GetLayout();
    EXPECT_EQ(layout.GetPageSize(), QSize(12240, 15840));
    // Across comes before down, so 3 columns and 10 rows read as (3, 10), the reverse of the order
    // typed above.
    EXPECT_EQ(layout.GetNumAcrossDown(), QSize(3, 10));
    EXPECT_EQ(layout.GetLabelSize(), QSize(3780, 1440));
    EXPECT_EQ(layout.GetMargins(), QSize(360, 720));
    EXPECT_EQ(layout.GetLblShape(), 1);
    // Evenly spread: (8.5 - 2 x 0.25 - 3 x 2.625) in. over two gaps, (11 - 2 x 0.5 - 10) in. over nine.
    EXPECT_EQ(layout.GetRepeatSize(), QSize(3780 + (12240 - 720 - 3 * 3780) / 2, 1440));
}

TEST_F(LabelWizardTest, CountsOutsideOneToAHundredKeepTheLabelLayoutPage) {
    const QSize before = Doc().GetLabel().GetLayout().GetNumAcrossDown();
    ModalScript script;
    script.OnMessage(fw::AFX_IDP_PARSE_UINT, fw::IDOK); // 0 is no counting number
    // Optional, so the 101 case is decided by the active page below and not by this message
    // appearing.
    script.OnMessage(fw::AFX_IDP_PARSE_INT_RANGE, fw::IDOK).Optional();
    script.On<TLabelWizard>([](DialogDriver& d) {
        auto& wizard = d.Dialog<TLabelWizard>();
        FillPageProperties(wizard);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver labels(wizard.LabelLayoutPage());
        // A refused Next leaves the same page active, so the second value can be typed straight
        // over the first.
        for (const char* rows : {"0", "101"}) {
            labels.SetText(TLblWizLabelLayoutPg::IDC_ROWS, QString::fromLatin1(rows));
            d.Click(fw::ID_WIZNEXT);
            EXPECT_EQ(wizard.GetActivePage(), &wizard.LabelLayoutPage()) << rows;
        }
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_FALSE(TLabelWizard::RunForNewDocument(Doc()));
    // Cancelling has to leave the document's layout as it was before the wizard opened.
    EXPECT_EQ(Doc().GetLabel().GetLayout().GetNumAcrossDown(), before);
}

TEST_F(LabelWizardTest, DecliningToReplaceAUserLayoutShowsSaveFailed) {
    CLabelLayout existing;
    // Puts a layout named Mine in the installation, so that saving as MINE below meets a name
    // already taken; names are matched without regard to case.
    ASSERT_EQ(TLayoutFile::SaveUserLayoutIn(install, QStringLiteral("Mine"), &existing),
              TLayoutFile::SaveResult::Saved);
    ModalScript script;
    // Answering No stops the save, which the summary page then has to report as failed.
    script.OnMessage(57519, fw::IDNO);
    script.On<TLabelWizard>([](DialogDriver& d) {
        auto& wizard = d.Dialog<TLabelWizard>();
        FillPageProperties(wizard);
        // Three steps lead from the first page to the summary, accepting the two middle pages as
        // they stand.
        for (int page = 0; page < 3; ++page)
            d.Click(fw::ID_WIZNEXT);
        DialogDriver summary(wizard.SummaryPage());
        summary.SetText(TLblWizSummaryPage::IDC_NAME, QStringLiteral("MINE"));
        summary.Click(TLblWizSummaryPage::IDC_SAVE);
        // isVisibleTo asks whether the item would show if the wizard did, so the check does not
        // depend on the wizard being on screen.
        EXPECT_TRUE(wizard.SummaryPage().Item<QWidget>(TLblWizSummaryPage::IDC_SAVE_FAILED)->isVisibleTo(&wizard));
        EXPECT_FALSE(
            wizard.SummaryPage().Item<QWidget>(TLblWizSummaryPage::IDC_SAVE_SUCCESSFUL)->isVisibleTo(&wizard));
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_FALSE(TLabelWizard::RunForNewDocument(Doc()));
}

} // namespace
