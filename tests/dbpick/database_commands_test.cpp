// File > Database on a label window: Merge Database Info and Reset Database Field Names as undo steps that
// mark the label modified only when its fields change, their state in a print-only document, and the orphan
// message for data objects whose field is gone.

#include "tests/support/LabelWindow.h"
#include "tests/support/StockDatabase.h"

#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"
#include "wizards/database/CDatabaseSetupDlg.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbFileSettingsPg.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

constexpr int kIdMergeDatabaseInfo = 38962;
constexpr int kIdResetDatabaseFieldNames = 39004;
constexpr unsigned kIdsOrphans = 91620;

// Asks for a command's state without running it: passing a CmdUI makes OnCmdMsg update that
// object, while the tests pass nullptr there to execute the command.
bool CommandEnabled(CQuorviID32View& view, int id) {
    fw::CmdUI ui(id, fw::CmdUI::Kind::Menu);
    view.OnCmdMsg(id, &ui, {});
    return ui.enabled();
}

// Opens a label window whose label has three text objects bound to the columns Code, Name and Code
// of one database, with their ids in that order in ids. Two objects share a column, so a command
// has to handle fields per object and not just per column.
class DatabaseCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The connection wizard keeps its last settings in a profile of this test's own.
        qputenv("QUORVI_PROFILE_DIR", dir.filePath(QStringLiteral("profile")).toLocal8Bit());
        qputenv("QUORVI_KEY_FILE", dir.filePath(QStringLiteral("secret.key")).toLocal8Bit());
        path = stockdb::MakeStock(dir);
        // The callback fills the document while the window is being built and reads path by
        // reference, so path must be set before this line.
        window = std::make_unique<testsupport::LabelWindow>(QSize(420, 300), [&](CQuorviID32Doc& doc) {
            CQVDLabel& label = doc.GetLabel();
            testsupport::SetOneCellLayout(label, QSize(2880, 1440));
            label.GetDataSources()->Add(std::make_unique<TDataSource>(
                QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + path));
            for (const char* column : {"Code", "Name", "Code"}) {
                std::unique_ptr<CDBSource> field = stockdb::Field(QString::fromLatin1(column));
                // The data differs from the column name on purpose: a reset then shows as "dropped
                // Code" turning into "Code".
                field->SetData(QStringLiteral("dropped %1").arg(QString::fromLatin1(column)));
                ids.push_back(label.AddObject(std::make_unique<CText>(), std::move(field)));
            }
        });
        // Filling the label is no user change. With the flag cleared, IsModified afterwards tells
        // what the command under test did.
        window->Doc().SetModifiedFlag(false);
    }
    // Goes through the label by object id on each call, so it sees whichever data source a command
    // or an undo has left there.
    QString Shown(int objectId) const {
        CQVDLabel& label = window->Label();
        return label.GetDataSource(label.GetObject(objectId))->GetData();
    }

    // Environment variables belong to the whole process. Left set, they would point later tests
    // into a directory that is removed with this fixture.
    void TearDown() override {
        qunsetenv("QUORVI_PROFILE_DIR");
        qunsetenv("QUORVI_KEY_FILE");
    }

    // Members are destroyed in reverse order, so the window closes before the directory with its
    // database goes.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<testsupport::LabelWindow> window;
    std::vector<int> ids;
    fw::test::ModalScript ms;
};

TEST_F(DatabaseCommands, ResetShowsTheFieldNamesAsOneStepThatUndoes) {
    CQuorviID32View& view = window->View();
    ASSERT_TRUE(CommandEnabled(view, kIdResetDatabaseFieldNames));
    view.OnCmdMsg(kIdResetDatabaseFieldNames, nullptr, {});
    EXPECT_EQ(Shown(ids[0]), "Code");
    EXPECT_EQ(Shown(ids[1]), "Name");
    EXPECT_EQ(Shown(ids[2]), "Code");
    EXPECT_TRUE(window->Doc().IsModified());
    // Three fields changed, yet there is one record, so a single undo brings back the earlier
    // texts.
    ASSERT_EQ(view.undoStack.GetCount(), 1);
    view.OnEditUndo();
    EXPECT_EQ(Shown(ids[0]), "dropped Code");
    EXPECT_EQ(Shown(ids[1]), "dropped Name");

    // Again when the names show already: nothing changes, no step.
    view.OnCmdMsg(kIdResetDatabaseFieldNames, nullptr, {});
    // The reset just above was a real change, because the undo had brought the dropped texts back.
    // The flag and the step count are therefore taken after it, and the next reset has nothing
    // left to do.
    window->Doc().SetModifiedFlag(false);
    const int steps = view.undoStack.GetCount();
    view.OnCmdMsg(kIdResetDatabaseFieldNames, nullptr, {});
    EXPECT_EQ(view.undoStack.GetCount(), steps);
    EXPECT_FALSE(window->Doc().IsModified());
}

// Three rounds on the same window: OK without an edit, a renamed connection that is cancelled, and
// a renamed connection that is confirmed. The undo stack is not emptied in between, so steps is a
// running total, and the round that adds a step has to come last.
TEST_F(DatabaseCommands, MergeDatabaseInfoKeepsAStepOnlyForAChange) {
    CQuorviID32View& view = window->View();
    const struct {
        int button;
        bool rename;
        int steps;
        const char* connection;
    } cases[] = {{fw::IDOK, false, 0, "Stock"}, {fw::IDCANCEL, true, 0, "Stock"}, {fw::IDOK, true, 1, "Warehouse"}};
    for (const auto& c : cases) {
        window->Doc().SetModifiedFlag(false);
        if (c.rename)
            ms.On<TDatabaseWizard>([this](DialogDriver& d) {
                auto& wizard = d.Dialog<TDatabaseWizard>();
                d.Click(fw::ID_WIZNEXT);
                DialogDriver(*wizard.GetSettingsPage()).SetText(TDbFileSettingsPg::IDC_FILE, path);
                d.Click(fw::ID_WIZNEXT);
                DialogDriver(wizard.GetTestPage()).SetText(TDbConnectionTestPg::IDC_NAME, "Warehouse");
                return d.Press(fw::ID_WIZFINISH);
            });
        ms.On<CDatabaseSetupDlg>([&c](DialogDriver& d) {
            if (c.rename) {
                // Edit acts on the selected connection, so the first one is selected before the
                // click.
                d.SelectIndex(CDatabaseSetupDlg::IDC_CONNECTIONS, 0);
                d.Click(CDatabaseSetupDlg::IDC_EDIT);
            }
            return d.Press(c.button);
        });
        view.OnCmdMsg(kIdMergeDatabaseInfo, nullptr, {});
        EXPECT_EQ(view.undoStack.GetCount(), c.steps);
        EXPECT_EQ(window->Doc().IsModified(), c.steps == 1);
        // The field is read from the label anew in each round. It names its connection by text, so
        // a confirmed rename has to reach the field too, or it would still say "Stock".
        const auto* field =
            dynamic_cast<const CDBSource*>(window->Label().GetDataSource(window->Label().GetObject(ids[1])));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetDataSourceName(), QString::fromLatin1(c.connection));
    }
    ASSERT_EQ(view.undoStack.GetCount(), 1);
    EXPECT_EQ(view.undoStack.GetTop()->GetDescription(), "Merge Database Info");
}

// The same window is switched to print-only and back, so the disabled state comes from the
// restriction and not from the label's content. The second window has the opposite situation: full
// access but nothing for the commands to work on.
TEST_F(DatabaseCommands, DisabledWithoutDatabaseFieldsAndInAPrintOnlyDocument) {
    CQuorviID32View& view = window->View();
    EXPECT_TRUE(CommandEnabled(view, kIdMergeDatabaseInfo));
    window->Doc().SetRestrictedAccess(true);
    EXPECT_FALSE(CommandEnabled(view, kIdMergeDatabaseInfo));
    EXPECT_FALSE(CommandEnabled(view, kIdResetDatabaseFieldNames));
    view.OnFileResetDatabaseFieldNames(); // refused even when called
    // The direct call skips the command state, so the unchanged text shows that the handler checks
    // the restriction itself.
    EXPECT_EQ(Shown(ids[0]), "dropped Code");
    window->Doc().SetRestrictedAccess(false);

    testsupport::LabelWindow plain; // the small sample: no database field
    EXPECT_FALSE(CommandEnabled(plain.View(), kIdMergeDatabaseInfo));
    EXPECT_FALSE(CommandEnabled(plain.View(), kIdResetDatabaseFieldNames));
}

TEST_F(DatabaseCommands, OrphanFieldsAreListedOneLineEach) {
    CQuorviID32View& view = window->View();
    QStringList orphans;
    // With every field present the check returns false and leaves the list empty. No answer for
    // the message is scripted yet at this point.
    EXPECT_FALSE(view.CheckOrphanFields(&orphans));
    EXPECT_TRUE(orphans.isEmpty());

    CQVDLabel& label = window->Label();
    auto* text = dynamic_cast<CDataObject*>(label.GetObject(ids[1]));
    ASSERT_NE(text, nullptr);
    // Makes two orphans in different ways: an existing text object is pointed at an id that has no
    // data source, and a new bar code is added with such an id from the start.
    text->SetDataSourceId(9999);
    label.AddObject(std::make_unique<CCode128>(), 8888);
    ms.OnMessage(kIdsOrphans, fw::IDOK);
    EXPECT_TRUE(view.CheckOrphanFields(&orphans));
    // The text comes first although its id 9999 is the higher one: the list follows the objects'
    // order on the label, not the ids.
    EXPECT_EQ(orphans,
              (QStringList{"Text bound to the missing field 9999", "Bar Code bound to the missing field 8888"}));
    // Both orphans share one message. Only its end is compared, where each entry takes a line
    // closed by a line break, so the introductory wording may change freely.
    ASSERT_EQ(ms.Messages().size(), 1u);
    EXPECT_TRUE(ms.Messages().front().text.endsWith("Text bound to the missing field 9999\n"
                                                    "Bar Code bound to the missing field 8888\n"));
}

} // namespace
