// The Label Properties sheet through the modal hook on a label window: a stock loaded from the library, one
// found by size with a tolerance, one typed by hand; OK is one undo step, Cancel leaves the document as it was.

#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/sheet/CLayoutNameDlg.h"
#include "labelstock/sheet/CLayoutPg.h"
#include "labelstock/sheet/CLblPropSheet.h"
#include "labelstock/sheet/CPredefinedLblsPg.h"
#include "labelstock/sheet/CSearchLabelPage.h"
#include "labelstock/sheet/LabelPropertiesCommand.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRectangle.h"
#include "tests/support/Installation.h"
#include "tests/support/LabelFingerprint.h"
#include "tests/support/LabelWindow.h"
#include "tests/support/ServicesTest.h"
#include "view/CQuorviID32View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Runs the sheet against a throw-away installation: the registry file and the install folder with
// one sample label library both lie in a temporary folder. Tests register their dialog handlers
// first and then call RunCommand, which returns when the sheet has closed.
class LabelPropertiesTest : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        install = folder.filePath(QStringLiteral("install"));
        QDir().mkpath(install);
        // A failed assertion here ends SetUp early. GoogleTest then skips the test body but still
        // runs TearDown, where resetting the empty window pointer does no harm.
        ASSERT_TRUE(testsupport::UseRegistryFile(folder.filePath(QStringLiteral("registry.ini")), install));
        const QString data = QStringLiteral(QUORVI_TEST_DATA_DIR);
        // The tests find this library in the sheet as the brand "Fixture Brand".
        QFile::copy(data + QStringLiteral("/brand-sample.lbl"), install + QStringLiteral("/SAMPLE.lbl"));
        window = std::make_unique<testsupport::LabelWindow>();
    }
    void TearDown() override {
        // The window goes first, so it is closed while the test registry and the services are
        // still in place.
        window.reset();
        fw::reg::OverrideForTests({});
        ServicesTest::TearDown();
    }
    CQVDLabel& Label() const { return window->Label(); }
    int RunCommand() { return RunLabelProperties(window->View()); }

    QTemporaryDir folder;
    QString install;
    std::unique_ptr<testsupport::LabelWindow> window;
};

TEST_F(LabelPropertiesTest, AStockLoadedFromTheLibraryIsOneUndoStep) {
    const std::vector<std::string> before = testsupport::Fingerprint(Label());
    ModalScript script;
    script.On<CLblPropSheet>([](DialogDriver& d) {
        auto& sheet = d.Dialog<CLblPropSheet>();
        // Index 1 is the page of predefined labels and index 2, used in the search test, the
        // search page.
        sheet.SetActivePage(1);
        DialogDriver page(sheet.PredefinedPage());
        page.SelectString(CPredefinedLblsPg::IDC_BRANDS, QStringLiteral("Fixture Brand"));
        page.SelectString(CPredefinedLblsPg::IDC_LAYOUTS, QStringLiteral("A4 2 x 7"));
        EXPECT_FALSE(page.Enabled(CPredefinedLblsPg::IDC_DELETE)); // not a user layout
        page.Click(CPredefinedLblsPg::IDC_LOAD);
        // Load fills in the sheet's layout page at once, before OK is pressed. The label itself
        // takes the stock over when the sheet is confirmed.
        EXPECT_EQ(sheet.LayoutPage().labelsDown, 7u);
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(RunCommand(), fw::IDOK);
    const CLabelLayout& layout = Label().GetLayout();
    // Sizes are in twips: A4 is 210 x 297 mm, and 210 / 25.4 x 1440 gives about 11906. The label
    // width of 5669 is 100 mm.
    EXPECT_EQ(layout.GetPageSize(), QSize(11906, 16838));
    EXPECT_EQ(layout.GetNumAcrossDown(), QSize(2, 7));
    EXPECT_EQ(layout.GetLabelSize(), QSize(5669, 2155));
    EXPECT_EQ(layout.GetBrandName(), QStringLiteral("Fixture Brand"));
    EXPECT_EQ(layout.GetLayoutName(), QStringLiteral("A4 2 x 7"));
    int annotations = 0;
    for (const CLabelObj* object : Label().GetAllLabelObjs())
        annotations += object->IsAnnotation() ? 1 : 0;
    // The composite oval counts for three objects, two ovals and the bar between them, and the
    // line is the fourth.
    EXPECT_EQ(annotations, 4); // the stock's composite oval and line
    EXPECT_TRUE(window->Doc().IsModified());
    ASSERT_EQ(window->View().undoStack.GetCount(), 1);
    // A single undo has to take back the layout, its names and the added annotations together.
    window->View().undoStack.UndoTop(window->Doc());
    EXPECT_EQ(testsupport::Fingerprint(Label()), before);
}

TEST_F(LabelPropertiesTest, SearchBySizeWithATolerance) {
    ModalScript script;
    script.On<CLblPropSheet>([](DialogDriver& d) {
        auto& sheet = d.Dialog<CLblPropSheet>();
        sheet.SetActivePage(2);
        DialogDriver page(sheet.SearchPage());
        // 5669 x 2155 twips are 3.937 x 1.497 in.: found within 0.05, not within 0.01.
        page.SetText(CSearchLabelPage::IDC_WANTED_WIDTH, QStringLiteral("3.9"));
        page.SetText(CSearchLabelPage::IDC_WANTED_HEIGHT, QStringLiteral("1.5"));
        page.SetText(CSearchLabelPage::IDC_WIDTH_TOLERANCE, QStringLiteral("0.01"));
        page.SetText(CSearchLabelPage::IDC_HEIGHT_TOLERANCE, QStringLiteral("0.05"));
        // The width decides this search: 3.9 is 0.037 away from 3.937, more than 0.01 but less
        // than 0.05. The height is off by about 0.003 and fits in both searches.
        page.Click(CSearchLabelPage::IDC_SEARCH);
        EXPECT_EQ(page.Text(CSearchLabelPage::IDC_MATCHES_GROUP), QStringLiteral("Matches found [0]"));
        // With no match there is nothing to load, so the button must be disabled.
        EXPECT_FALSE(page.Enabled(CSearchLabelPage::IDC_LOAD));
        page.SetText(CSearchLabelPage::IDC_WIDTH_TOLERANCE, QStringLiteral("0.05"));
        page.Click(CSearchLabelPage::IDC_SEARCH);
        EXPECT_EQ(page.Text(CSearchLabelPage::IDC_MATCHES_GROUP), QStringLiteral("Matches found [1]"));
        EXPECT_EQ(page.Text(CSearchLabelPage::IDC_BRAND_OF_MATCH), QStringLiteral("Fixture Brand"));
        // Unchecking the type of the match (Mini Sheet) leaves nothing.
        sheet.SearchPage().Item<QListWidget>(CSearchLabelPage::IDC_TYPES)->item(2)->setCheckState(Qt::Unchecked);
        page.Click(CSearchLabelPage::IDC_SEARCH);
        EXPECT_EQ(page.Text(CSearchLabelPage::IDC_MATCHES_GROUP), QStringLiteral("Matches found [0]"));
        // The type is checked again and the search repeated, so that there is a match for Load to
        // take.
        sheet.SearchPage().Item<QListWidget>(CSearchLabelPage::IDC_TYPES)->item(2)->setCheckState(Qt::Checked);
        page.Click(CSearchLabelPage::IDC_SEARCH);
        page.Click(CSearchLabelPage::IDC_LOAD);
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(RunCommand(), fw::IDOK);
    EXPECT_EQ(Label().GetLayout().GetNumAcrossDown(), QSize(2, 7));
    // The stock's type is 2, the same number as the row that was unchecked and checked above.
    EXPECT_EQ(Label().GetLayout().GetLabelType(), 2);
}

// One set of typed values with the outcome expected on OK. The message field is the id of the
// message that refuses them.
struct TypedLayoutCase {
    const char* what;
    const char* across;
    const char* labelWidth;
    unsigned message; // 0: accepted
};

TEST_F(LabelPropertiesTest, TypedByHandAndCheckedBeforeOk) {
    // The page is 2 inches wide with a repeat of 1 inch. Three labels of 1.5 would reach 2 x 1 +
    // 1.5 = 3.5 inches and are refused; two of 0.9 reach 1.9 and fit. The accepted case stands
    // last because the checks after the loop read the layout it leaves.
    const std::vector<TypedLayoutCase> cases = {
        {"no labels across", "0", "1", 386},
        {"labels wider than the page", "3", "1.5", 90501},
        {"label without width", "2", "0", 90500},
        {"two across", "2", "0.9", 0},
    };
    for (const TypedLayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        script.On<CLblPropSheet>([&c](DialogDriver& d) {
            DialogDriver page(d.Dialog<CLblPropSheet>().LayoutPage());
            page.SetText(CLayoutPg::IDC_PAGE_WIDTH, QStringLiteral("2"));
            page.SetText(CLayoutPg::IDC_PAGE_HEIGHT, QStringLiteral("1"));
            page.SetText(CLayoutPg::IDC_ACROSS, QString::fromLatin1(c.across));
            page.SetText(CLayoutPg::IDC_LABEL_WIDTH, QString::fromLatin1(c.labelWidth));
            page.SetText(CLayoutPg::IDC_LABEL_HEIGHT, QStringLiteral("1"));
            page.SetText(CLayoutPg::IDC_HORZ_REPEAT, QStringLiteral("1"));
            page.SetText(CLayoutPg::IDC_VERT_REPEAT, QStringLiteral("1"));
            if (c.message == 0) return d.Press(fw::IDOK);
            // A refused OK shows its message and leaves the sheet open, which the driver reports
            // by throwing StillOpen. The handler then cancels, as the modal call would otherwise
            // not end.
            EXPECT_THROW(d.Press(fw::IDOK), fw::test::StillOpen);
            return d.Press(fw::IDCANCEL);
        });
        // The message is scripted for the refused cases only, so the accepted case runs without an
        // answer prepared for one.
        if (c.message != 0) script.OnMessage(c.message, fw::IDOK);
        const int result = RunCommand();
        EXPECT_EQ(result, c.message == 0 ? fw::IDOK : fw::IDCANCEL);
    }
    // The typed inches become twips: 2 x 1440 = 2880 for the page width and 0.9 x 1440 = 1296 for
    // the label width. The one row down was not typed.
    EXPECT_EQ(Label().GetLayout().GetNumAcrossDown(), QSize(2, 1));
    EXPECT_EQ(Label().GetLayout().GetPageSize(), QSize(2880, 1440));
    EXPECT_EQ(Label().GetLayout().GetLabelSize(), QSize(1296, 1440));
}

TEST_F(LabelPropertiesTest, CancelLeavesTheDocumentAsItWas) {
    const QString beforeFile = folder.filePath(QStringLiteral("before.qvl"));
    const QString afterFile = folder.filePath(QStringLiteral("after.qvl"));
    // Saved before the sheet opens, to compare with a second save after it is cancelled.
    ASSERT_TRUE(window->Doc().SaveToFile(beforeFile));
    ModalScript script;
    script.On<CLblPropSheet>([](DialogDriver& d) {
        auto& sheet = d.Dialog<CLblPropSheet>();
        // Changes are made on two pages, a typed value and then a loaded stock, so Cancel has both
        // kinds to throw away.
        DialogDriver(sheet.LayoutPage()).SetText(CLayoutPg::IDC_ACROSS, QStringLiteral("3"));
        sheet.SetActivePage(1);
        DialogDriver page(sheet.PredefinedPage());
        page.SelectString(CPredefinedLblsPg::IDC_BRANDS, QStringLiteral("Fixture Brand"));
        page.Click(CPredefinedLblsPg::IDC_LOAD);
        return d.Press(fw::IDCANCEL);
    });
    ASSERT_EQ(RunCommand(), fw::IDCANCEL);
    ASSERT_TRUE(window->Doc().SaveToFile(afterFile));
    QFile before(beforeFile), after(afterFile);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before.readAll()); // byte for byte
    EXPECT_FALSE(window->Doc().IsModified());
    EXPECT_EQ(window->View().undoStack.GetCount(), 0);
}

TEST_F(LabelPropertiesTest, SinglePageAfterThreePagesUndoesWithEveryPageInOrder) {
    CQVDLabel& label = Label();
    // Pages count from 0 and the label starts with one, so this makes three. The boxes lie at x
    // 100 on page 1 and x 200 on page 2, which makes a mix-up of the pages visible in the
    // fingerprint.
    for (int page = 1; page <= 2; ++page) {
        label.AddPage();
        auto box = std::make_unique<CRectangle>();
        box->SetPosition(100 * page, -100);
        box->SetPage(page);
        label.AddObject(std::move(box));
    }
    const std::vector<std::string> before = testsupport::Fingerprint(label);
    ModalScript script;
    script.On<CLblPropSheet>([](DialogDriver& d) {
        DialogDriver page(d.Dialog<CLblPropSheet>().LayoutPage());
        page.Click(CLayoutPg::IDC_SINGLE_PAGE);
        return d.Press(fw::IDOK);
    });
    // Going from three pages to one raises this question when the sheet is confirmed, and Yes lets
    // the change go on. The order of registering does not matter here as long as it comes before
    // RunCommand.
    script.OnMessage(57712, fw::IDYES);
    ASSERT_EQ(RunCommand(), fw::IDOK);
    EXPECT_EQ(label.GetNumPages(), 1);
    window->View().undoStack.UndoTop(window->Doc());
    // The page count is checked on its own because the comparison below leaves out the line that
    // starts with "pages ".
    ASSERT_EQ(label.GetNumPages(), 3);
    // Every page at its number with its objects; the undo leaves the last page it restored current.
    const auto withoutCurrentPage = [](std::vector<std::string> print) {
        // Searching backwards from position 0 can match only at the start of the line, so a line
        // with "pages " further in is kept.
        std::erase_if(print, [](const std::string& line) { return line.rfind("pages ", 0) == 0; });
        return print;
    };
    EXPECT_EQ(withoutCurrentPage(testsupport::Fingerprint(label)), withoutCurrentPage(before));
}

// Saves a layout under a name, finds it again among the predefined labels and deletes it, all
// within one run of the sheet.
TEST_F(LabelPropertiesTest, UserLayoutsSavedFromTheLayoutPageAndDeleted) {
    ModalScript script;
    script.On<CLayoutNameDlg>([](DialogDriver& d) {
        // The dialog opens without a name, and OK stays disabled until one is typed.
        EXPECT_FALSE(d.Enabled(fw::IDOK));
        d.SetText(CLayoutNameDlg::IDC_NAME, QStringLiteral("My stock"));
        return d.Press(fw::IDOK);
    });
    script.On<CLblPropSheet>([](DialogDriver& d) {
        auto& sheet = d.Dialog<CLblPropSheet>();
        // The name dialog opens on top of the sheet during this click and is answered by the
        // handler registered above, so the layout has its name before the next page looks for it.
        DialogDriver(sheet.LayoutPage()).Click(CLayoutPg::IDC_SAVE);
        sheet.SetActivePage(1);
        DialogDriver page(sheet.PredefinedPage());
        page.SelectString(CPredefinedLblsPg::IDC_BRANDS, QStringLiteral("*User Defined Labels"));
        page.SelectString(CPredefinedLblsPg::IDC_LAYOUTS, QStringLiteral("My stock"));
        page.Click(CPredefinedLblsPg::IDC_DELETE);
        // Cancelling the sheet does not take back the save or the deletion: both go to the user's
        // layout file at once, as the file checks below show.
        return d.Press(fw::IDCANCEL);
    });
    RunCommand();
    QStringList names;
    TLayoutFile file;
    // The file is opened anew from disk, so the names come from what was written and not from the
    // sheet's lists.
    file.Open(TLayoutFile::UserFilePath(install));
    file.GetLayoutNames(names);
    EXPECT_TRUE(names.isEmpty());
    // Deleting takes the name off the list but does not shrink the file to its header: the
    // record's bytes remain in it.
    EXPECT_GT(QFileInfo(TLayoutFile::UserFilePath(install)).size(), TLayoutFile::kHeaderSize); // deleted, kept
}

} // namespace
