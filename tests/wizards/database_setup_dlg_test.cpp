// "Database Setup": connections added with the connection wizard, renamed (the label's fields follow) and
// removed; OK puts them into the label, Cancel leaves the label as it was.

#include "WizardTestProfile.h"
#include "tests/support/StockDatabase.h"

#include "framework/testing/modal_script.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "wizards/database/CDatabaseSetupDlg.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionTestPg.h"
#include "wizards/database/TDbFileSettingsPg.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Opens the setup dialog over a label and compares the label before and after. The dialog works on
// its own list of connections, which the handlers read while it is open; the label's list is read
// with Names once DoModal has returned. Adding and editing open the connection wizard from inside
// the dialog, so ScriptWizard and the handler of the dialog both have to be called before DoModal.
constexpr unsigned kIdsAskRemove = 90440;
constexpr unsigned kIdsAlreadyThere = 90439;

// The label starts with one connection, "Stock", to an SQLite file, and one text object whose
// field reads from it.
class DatabaseSetup : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is needed by the connection below and later by ScriptWizard, which enters the
        // same file.
        path = stockdb::MakeStock(dir);
        label.GetDataSources()->Add(
            std::make_unique<TDataSource>(QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + path));
        fieldId = label.AddObject(std::make_unique<CText>(), stockdb::Field(QStringLiteral("Name")));
    }
    // Answers the connection wizard: the stock file under `name`.
    void ScriptWizard(const QString& name) {
        // The name is captured by value because the handler runs after ScriptWizard has returned.
        ms.On<TDatabaseWizard>([this, name](DialogDriver& d) {
            auto& wizard = d.Dialog<TDatabaseWizard>();
            // Accepts the connection kind that the first page already has selected.
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(*wizard.GetSettingsPage()).SetText(TDbFileSettingsPg::IDC_FILE, path);
            d.Click(fw::ID_WIZNEXT);
            DialogDriver(wizard.GetTestPage()).SetText(TDbConnectionTestPg::IDC_NAME, name);
            return d.Press(fw::ID_WIZFINISH);
        });
    }
    QStringList Names() {
        QStringList names;
        for (int i = 0; i < label.GetDataSources()->GetCount(); ++i)
            names << label.GetDataSources()->GetAt(i)->GetName();
        return names;
    }

    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    QTemporaryDir dir;
    QString path;
    CQVDLabel label;
    int fieldId = 0;
};

TEST_F(DatabaseSetup, RenameMovesTheFieldsAndRemoveAsksFirst) {
    ScriptWizard(QStringLiteral("Inventory"));
    ms.OnMessage(kIdsAskRemove, fw::IDYES);
    ms.On<CDatabaseSetupDlg>([](DialogDriver& d) {
        d.SelectIndex(CDatabaseSetupDlg::IDC_CONNECTIONS, 0);
        EXPECT_FALSE(d.Text(CDatabaseSetupDlg::IDC_DETAILS).contains("Password"));
        // The whole wizard runs inside this click, so the edited list can be checked on the next
        // line. The file stays the same and only the name changes.
        d.Click(CDatabaseSetupDlg::IDC_EDIT);
        EXPECT_EQ(d.Dialog<CDatabaseSetupDlg>().GetEditedConnections().GetAt(0)->GetName(), "Inventory");
        return d.Press(fw::IDOK);
    });
    CDatabaseSetupDlg dialog(&label, 1, 0);
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_TRUE(dialog.IsDataChanged());
    EXPECT_EQ(Names(), QStringList{"Inventory"});
    // Looks the object up by its id and reads its source afresh, to see the connection name the
    // field carries after OK.
    auto* field = dynamic_cast<CDBSource*>(label.GetDataSource(label.GetObject(fieldId)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetDataSourceName(), "Inventory");

    // Created after the first dialog was confirmed, so it works on the label with the renamed
    // connection.
    CDatabaseSetupDlg again(&label, 1, 0);
    ms.On<CDatabaseSetupDlg>([](DialogDriver& d) {
        // Nothing is selected beforehand: the only connection is already the current one. The
        // scripted Yes answers the question.
        d.Click(CDatabaseSetupDlg::IDC_REMOVE);
        // With the list empty there is nothing left to remove, so the button is disabled.
        EXPECT_FALSE(d.Enabled(CDatabaseSetupDlg::IDC_REMOVE));
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(again.DoModal(), fw::IDOK);
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(DatabaseSetup, TheSameDatabaseTwiceIsRefusedAndCancelChangesNothing) {
    // The name is new but the file is that of "Stock", so the refusal rests on the database and
    // not on the name.
    ScriptWizard(QStringLiteral("Second"));
    ms.OnMessage(kIdsAlreadyThere, fw::IDOK);
    ms.On<CDatabaseSetupDlg>([](DialogDriver& d) {
        d.Click(CDatabaseSetupDlg::IDC_ADD);
        // Checked while the dialog is open: the refused connection did not even enter the edited
        // list.
        EXPECT_EQ(d.Dialog<CDatabaseSetupDlg>().GetEditedConnections().GetCount(), 1);
        return d.Press(fw::IDCANCEL);
    });
    CDatabaseSetupDlg dialog(&label, 1, 0);
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
    EXPECT_FALSE(dialog.IsDataChanged());
    EXPECT_EQ(Names(), QStringList{"Stock"});
}

} // namespace
