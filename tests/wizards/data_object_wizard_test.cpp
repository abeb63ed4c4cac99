// The data-object wizards on a real label: each data kind chosen with Next and Back and finished gives an
// object whose printed values are right (constant, serial sequence, date format, database fields from an
// SQLite file and from the PostgreSQL server through a connection added on the page), and Cancel leaves the
// label byte for byte as it was, also after the page added a connection.

#include "WizardTestProfile.h"
#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/support/PostgresServer.h"
#include "tests/support/StockDatabase.h"

#include "datasources/prompts/CPromptOptionsDlg.h"
#include "framework/core/archive.h"
#include "framework/core/registry.h"
#include "framework/testing/modal_script.h"
#include "orvanedb/OrvaneDatabase.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CText.h"
#include "wizards/barcode/TBarCodeWizard.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbServerSettingsPg.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/text/TTextWizard.h"

#include <QFile>

#include <QBuffer>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Runs the wizards on an object of a bare label, with no view or window, and judges the outcome by
// a print run or by the label's archived bytes. RunText registers a handler that walks to the data
// source page and then passes control to the test's own steps, which usually call ChooseKind to
// open the page of a kind. Scripted answers have to be in `ms` before RunDataObjectWizard is
// called, because the wizard opens and ends inside that call. Afterwards Printed runs the label
// and returns what the text object printed.
constexpr unsigned kIdsSelectField = 39105;
constexpr unsigned kIdsPreambleTooLong = 39109;
constexpr unsigned kIdsBadFontSize = 90498;
constexpr unsigned kIdsNotAValidExpression = 43;

// Each test starts with a new label holding one text object, whose constant source has the data
// "old" and the field name "Old". Several tests rely on both: the name has to survive a change of
// source, and the data has to survive a wizard without data pages.
class DataObjectWizard : public ::testing::Test {
protected:
    void SetUp() override {
        runtest::SetGrid(label, 3, 1);
        textId = label.AddObject(runtest::SmallText({0, 0}, 1), runtest::Constant(QStringLiteral("old"), "Old"));
        // The label owns the object; `text` only points to it and is used again after the wizard
        // has run.
        text = dynamic_cast<CText*>(label.GetObject(textId));
    }

    // The values the text prints on the labels of a run over `count` labels.
    QStringList Printed(int count) {
        // The host keeps a plain pointer to the factory, so the factory is declared before the
        // host and the run and is destroyed after them.
        const std::unique_ptr<IDatabaseFactory> factory =
            IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory());
        runtest::TestHost host;
        host.factory = factory.get();
        // A count of -1 lets the records decide the length of the run: a table of three records
        // gives three values.
        auto run = label.BeginRun(runtest::Options(count), &host, runtest::Printer());
        QStringList values;
        for (const QStringList& page : runtest::RunAll(*run, textId))
            for (const QString& cell : page)
                values << cell.section(u'=', 1);
        run->Finish(true);
        // Reported without stopping, so the caller still gets the values and can show how they
        // differ.
        EXPECT_TRUE(run->DataErrors().isEmpty()) << run->DataErrors().join(u'\n').toStdString();
        return values;
    }

    // Runs the text wizard; `user` drives it from the Data Source Type page on.
    bool RunText(const std::function<int(DialogDriver&, TTextWizard&)>& user) {
        // The handler refers to this call's argument, so it may run only until RunText returns.
        // Each further text wizard needs a registration of its own.
        ms.On<TTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TTextWizard>();
            d.Click(fw::ID_WIZNEXT); // Name and Location
            d.Click(fw::ID_WIZNEXT); // Text Properties
            // Guards the two clicks above: if the page order changes, the failure shows here and
            // not in the steps of some test.
            EXPECT_EQ(wizard.GetActivePage(), &wizard.GetDataSourcePage());
            return user(d, wizard);
        });
        // True asks for the wizard with its data pages. The result is true after Finish and false
        // after Cancel.
        return RunDataObjectWizard(text, &label, true);
    }
    // On the type page: picks the kind and goes to its page.
    static DialogDriver ChooseKind(DialogDriver& d, TDataObjectWizard& wizard, int kind) {
        // The type page has to be the active one. The kind is selected before Next because it
        // decides which page follows.
        DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kind);
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), wizard.GetKindPage(kind));
        // The returned driver works on the kind's page, while `d` still drives the wizard's own
        // buttons.
        return DialogDriver(*wizard.GetActivePage());
    }

    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    CQVDLabel label;
    int textId = 0;
    CText* text = nullptr;
};

TEST_F(DataObjectWizard, EachSimpleKindPrintsItsValues) {
    struct Case {
        const char* what;
        int kind;
        std::function<void(DialogDriver&)> fill;
        int labels;
        // A function and not a ready value, so that the date text is made at about the time of the
        // print run and not when the table is built.
        std::function<QStringList()> expected;
    };
    const Case cases[] = {
        {"constant", kSourceConstant, [](DialogDriver& page) { page.SetText(TWizConstantPg::IDC_TEXT, "Fresh text"); },
         2,
         [] {
             return QStringList{"Fresh text", "Fresh text"};
         }},
        {"serial number", kSourceSerialNumber,
         [](DialogDriver& page) {
             page.SetText(TWizSerialNumberPg::IDC_MASK, "0000");
             page.SetText(TWizSerialNumberPg::IDC_START, "5");
             // A negative step counts down. From 5 with a step of -2 and each number used once,
             // the values are 5, 3 and 1, which the mask "0000" pads to four digits.
             page.SetText(TWizSerialNumberPg::IDC_INCREMENT, "-2");
             page.SetText(TWizSerialNumberPg::IDC_REPEAT, "1");
             // The page already shows the first value before Finish.
             EXPECT_EQ(page.Text(TWizSerialNumberPg::IDC_RESULT), "0005");
         },
         3,
         [] {
             return QStringList{"0005", "0003", "0001"};
         }},
        {"date and time", kSourceDateTime, [](DialogDriver& page) { page.SelectIndex(TWizDateTimePg::IDC_FORMATS, 1); },
         1,
         [] {
             CDateTime date;
             // Takes the format from the same row that the page's list was set to, so the
             // expectation follows the list if its order changes.
             date.SetFormat(quint8(CDateTime::FillListBox()[1].data));
             return QStringList{date.FormatAt(QDateTime::currentDateTime())};
         }},
    };
    // All cases work on the same text object, so each one also replaces the source that the case
    // before it left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
            DialogDriver page = ChooseKind(d, wizard, c.kind);
            c.fill(page);
            // Back and Next with the same kind keep what was entered.
            d.Click(fw::ID_WIZBACK);
            d.Click(fw::ID_WIZNEXT);
            EXPECT_EQ(wizard.GetActivePage(), wizard.GetKindPage(c.kind));
            DialogDriver(wizard.GetNameLocationPage()); // still there
            return d.Press(fw::ID_WIZFINISH);
        });
        ASSERT_TRUE(finished);
        EXPECT_EQ(Printed(c.labels), c.expected());
        // The source was replaced, but the field keeps the name it had before the wizard.
        EXPECT_EQ(label.GetFieldName(text), "Old");
    }
}

TEST_F(DataObjectWizard, DatabaseFieldOfAnSqliteConnectionPrintsEachRecord) {
    QTemporaryDir dir;
    label.GetDataSources()->Add(std::make_unique<TDataSource>(
        QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + stockdb::MakeStock(dir)));
    // Answers the message that the Finish without a field brings up.
    ms.OnMessage(kIdsSelectField, fw::IDOK);
    const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
        DialogDriver page = ChooseKind(d, wizard, kSourceDatabase);
        // Finish without a field asks for one.
        d.Click(fw::ID_WIZFINISH);
        EXPECT_FALSE(d.IsEnded());
        // Connection, table and field are chosen in this order because the tables belong to the
        // connection and the fields to the table.
        page.SelectString(TWizDatabasePg::IDC_CONNECTIONS, "Stock");
        page.SelectString(TWizDatabasePg::IDC_TABLES, "Parts");
        page.SelectString(TWizDatabasePg::IDC_FIELDS, "Name");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(finished);
    auto* field = dynamic_cast<CDBSource*>(label.GetDataSource(text));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetTable(), "Parts");
    EXPECT_EQ(Printed(-1), (QStringList{"Anchor", "Bolt", "Clamp"}));
}

TEST_F(DataObjectWizard, ConnectionAddedOnThePageServesTheFieldAndCancelTakesItOut) {
    const PostgresServer* server = PostgresServer::Shared();
    // Without a server the test is skipped with the reason and does not count as failed.
    if (!server) GTEST_SKIP() << PostgresServer::WhyUnavailable().toStdString();
    QString error;
    ASSERT_TRUE(server->Execute(QStringLiteral("shelf"),
                                {QStringLiteral("CREATE TABLE bins (id int PRIMARY KEY, place text)"),
                                 QStringLiteral("INSERT INTO bins VALUES (1, 'A-01'), (2, 'A-02'), (3, 'B-01')")},
                                &error))
        << error.toStdString();
    // This one handler answers the connection wizard in both passes of the loop below.
    ms.On<TDatabaseWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TDatabaseWizard>();
        DialogDriver(wizard.GetTypePage()).SelectString(TDbConnectionTypePg::IDC_KINDS, "PostgreSQL Server");
        d.Click(fw::ID_WIZNEXT);
        DialogDriver settings(*wizard.GetSettingsPage());
        settings.SetText(TDbServerSettingsPg::IDC_HOST, server->Host());
        settings.SetText(TDbServerSettingsPg::IDC_PORT, QString::number(server->Port()));
        // The same name that Execute was given above, so the page finds the table created there.
        settings.SetText(TDbServerSettingsPg::IDC_DATABASE, "shelf");
        settings.SetText(TDbServerSettingsPg::IDC_USER, server->SuperUser());
        settings.SetText(TDbServerSettingsPg::IDC_PASSWORD, server->SuperPassword());
        d.Click(fw::ID_WIZNEXT);
        return d.Press(fw::ID_WIZFINISH);
    });
    // Taken once before the loop. The Cancel pass comes first and must restore this state, so the
    // Finish pass starts from a label without connections.
    const QByteArray before = runtest::ArchivedBytes(label);
    for (const int button : {fw::IDCANCEL, fw::ID_WIZFINISH}) {
        SCOPED_TRACE(button == fw::IDCANCEL ? "Cancel" : "Finish");
        const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
            DialogDriver page = ChooseKind(d, wizard, kSourceDatabase);
            page.Click(TWizDatabasePg::IDC_ADD_CONNECTION);
            // The connection is in the label while the wizard is still open. In the second pass
            // the count would be 2 if the cancelled pass had left its connection behind.
            EXPECT_EQ(label.GetDataSources()->GetCount(), 1);
            // The new connection is selected by itself, so the tables can be chosen directly.
            EXPECT_EQ(page.CurSel(TWizDatabasePg::IDC_CONNECTIONS), 0);
            page.SelectString(TWizDatabasePg::IDC_TABLES, "bins");
            page.SelectString(TWizDatabasePg::IDC_FIELDS, "place");
            return d.Press(button);
        });
        EXPECT_EQ(finished, button == fw::ID_WIZFINISH);
        if (!finished) EXPECT_EQ(runtest::ArchivedBytes(label), before);
    }
    EXPECT_EQ(Printed(-1), (QStringList{"A-01", "A-02", "B-01"}));
}

TEST_F(DataObjectWizard, CancelLeavesTheLabelByteIdentical) {
    const QByteArray before = runtest::ArchivedBytes(label);
    const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
        // Chooses another kind and types a value, so that Cancel really has something to discard.
        ChooseKind(d, wizard, kSourceSerialNumber).SetText(TWizSerialNumberPg::IDC_START, "77");
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(runtest::ArchivedBytes(label), before);
}

TEST_F(DataObjectWizard, SerialNumberIsCheckedOnFinishNotWhileTyping) {
    ms.OnMessage(fw::AFX_IDP_PARSE_INT, fw::IDOK);
    const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
        DialogDriver page = ChooseKind(d, wizard, kSourceSerialNumber);
        // A lone minus sign is no number yet, but it is how "-3" begins, so an error at this point
        // would make negative numbers impossible to type.
        page.SetText(TWizSerialNumberPg::IDC_START, "-"); // no message while typing
        EXPECT_TRUE(ms.Messages().empty());
        // Now the unfinished number is refused: the message scripted above appears and the wizard
        // stays open.
        d.Click(fw::ID_WIZFINISH);
        EXPECT_FALSE(d.IsEnded());
        page.SetText(TWizSerialNumberPg::IDC_START, "-3");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(finished);
    // Only the start was entered. The page's own step of 1 takes -3 to -2.
    EXPECT_EQ(Printed(2), (QStringList{"-3", "-2"}));
}

TEST_F(DataObjectWizard, TextPropertiesRefuseANegativeSizeAndWithoutDataPagesKeepTheSource) {
    // Scripted directly and not through RunText, which walks on to the data source page and asks
    // for the data pages.
    ms.On<TTextWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TTextWizard>();
        d.Click(fw::ID_WIZNEXT);
        DialogDriver page(wizard.GetPropertiesPage());
        // Without data pages the properties page is the last one, so Next is disabled and Finish
        // is the way on.
        EXPECT_FALSE(d.Enabled(fw::ID_WIZNEXT));
        page.SetText(TTextWizPropertiesPg::IDC_SIZE, "-4");
        d.Click(fw::ID_WIZFINISH);
        EXPECT_FALSE(d.IsEnded());
        page.SetText(TTextWizPropertiesPg::IDC_SIZE, "20");
        page.SetCheck(TTextWizPropertiesPg::IDC_RIGHT, 1);
        return d.Press(fw::ID_WIZFINISH);
    });
    ms.OnMessage(kIdsBadFontSize, fw::IDOK);
    ASSERT_TRUE(RunDataObjectWizard(text, &label, false));
    // The height is in twips, 20 to a point, so 20 points give 400. It is negative because Windows
    // fonts state a character height that way.
    EXPECT_EQ(text->GetFont().height, -400);
    EXPECT_EQ(text->GetJustification(), CText::kRight);
    // The wizard changed the look of the text only; the constant from SetUp still prints.
    EXPECT_EQ(Printed(1), QStringList{"old"});
}

TEST_F(DataObjectWizard, BarCodeWizardChecksPreambleLengthAndTheDataOnFinish) {
    const int codeId = label.AddObject(std::make_unique<CCode128>(), runtest::Constant("12345"));
    CLabelObj* code = label.GetObject(codeId);
    int errorDialogs = 0;
    // The first error dialog is answered with OK, which returns to the wizard, and the second with
    // Cancel, which accepts the data. The counter also proves that each Finish checked the data
    // again.
    ms.On<CBCDataErrorDlg>([&](DialogDriver& d) { return d.Press(++errorDialogs == 1 ? fw::IDOK : fw::IDCANCEL); });
    ms.OnMessage(kIdsPreambleTooLong, fw::IDOK);
    ms.On<TBarCodeWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TBarCodeWizard>();
        d.Click(fw::ID_WIZNEXT);
        DialogDriver pre(wizard.GetPrePostamblePage());
        // Eleven characters, one more than is accepted: Next shows the message and stays on this
        // page. The ten characters entered below pass.
        pre.SetText(TBCWizPrePostamblePg::IDC_PREAMBLE, "ABCDEFGHIJK");
        d.Click(fw::ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.GetPrePostamblePage());
        pre.SetText(TBCWizPrePostamblePg::IDC_PREAMBLE, "ABCDEFGHIJ");
        // The first of these two clicks leaves the preamble page, the second passes the page after
        // it and reaches the data source page, where ChooseKind has to start.
        d.Click(fw::ID_WIZNEXT);
        d.Click(fw::ID_WIZNEXT);
        DialogDriver page = ChooseKind(d, wizard, kSourceConstant);
        page.SetText(TWizConstantPg::IDC_TEXT, QString(QChar(0x20AC))); // Code 128 has no euro sign
        d.Click(fw::ID_WIZFINISH);                                      // "Correct": the wizard stays
        EXPECT_FALSE(d.IsEnded());
        return d.Press(fw::ID_WIZFINISH); // "Ignore": kept as entered
    });
    // Finishing with the error ignored still counts as finished, so the result is true.
    ASSERT_TRUE(RunDataObjectWizard(code, &label, true));
    EXPECT_EQ(errorDialogs, 2);
    QString preamble;
    dynamic_cast<CBarCode*>(code)->GetPreamble(preamble);
    EXPECT_EQ(preamble, "ABCDEFGHIJ");
    EXPECT_EQ(label.GetDataSource(code)->GetData(), QString(QChar(0x20AC)));
}

} // namespace

namespace {

TEST_F(DataObjectWizard, MergeFileFieldsLinkedInOrderPrintEachRecordAndCancelRemovesTheirSources) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("parts.csv"));
    {
        // The inner block closes the file before the wizard reads it, so the header and both
        // records are on disk by then.
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Code,Name\nA1,Anchor\nB2,Bolt\n");
    }
    // Answers the wizard's request for a file with the path of the CSV file, so no file dialog has
    // to be driven.
    ms.OnStep("file", [&](const std::any&) { return std::any(csv); });
    const QByteArray before = runtest::ArchivedBytes(label);
    // Cancel comes first, so that the Finish pass also shows that a cancelled pass leaves nothing
    // in its way.
    for (const int button : {fw::IDCANCEL, fw::ID_WIZFINISH}) {
        SCOPED_TRACE(button == fw::IDCANCEL ? "Cancel" : "Finish");
        const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
            DialogDriver page = ChooseKind(d, wizard, kSourceLink);
            page.SetCheck(TWizMergeLinkPg::IDC_FILE_FIELDS, 1);
            // The list is sorted: "parts.csv::Code", "parts.csv::Name".
            page.SelectIndex(TWizMergeLinkPg::IDC_AVAILABLE, 1);
            page.Click(TWizMergeLinkPg::IDC_ADD);
            page.SelectIndex(TWizMergeLinkPg::IDC_AVAILABLE, 0);
            page.Click(TWizMergeLinkPg::IDC_ADD);
            // Row 1 of the linked list is Code. Moving it up turns Name, Code into Code, Name.
            page.SelectIndex(TWizMergeLinkPg::IDC_LINKED, 1);
            page.Click(TWizMergeLinkPg::IDC_MOVE_UP);
            // The selection moves along with the row, so the separator entered next belongs to
            // Code.
            EXPECT_EQ(page.CurSel(TWizMergeLinkPg::IDC_LINKED), 0);
            page.SetText(TWizMergeLinkPg::IDC_SEPARATOR, " / ");
            EXPECT_EQ(page.Text(TWizMergeLinkPg::IDC_PREVIEW).isEmpty(), false);
            return d.Press(button);
        });
        EXPECT_EQ(finished, button == fw::ID_WIZFINISH);
        if (!finished) EXPECT_EQ(runtest::ArchivedBytes(label), before);
    }
    // Code first (moved up) with its separator " / ", then Name.
    EXPECT_EQ(Printed(-1), (QStringList{"A1 / Anchor", "B2 / Bolt"}));
}

} // namespace

namespace {

TEST_F(DataObjectWizard, FormulaOverAnotherFieldPrintsItsValueAndAnInvalidOneKeepsTheWizardOpen) {
    // The formula below refers to this second object by its field name, so it has to be on the
    // label before the wizard opens.
    label.AddObject(runtest::SmallText({1, 0}), runtest::Constant(QStringLiteral("21"), QStringLiteral("Price")));
    ms.OnMessage(kIdsNotAValidExpression, fw::IDOK);
    const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
        DialogDriver page = ChooseKind(d, wizard, kSourceFormula);
        page.SetText(TWizFormulaPg::IDC_EXPRESSION, "2 *");
        // While typing, the error appears only as the result text on the page. The message box
        // comes with Finish, which then leaves the wizard open.
        EXPECT_EQ(page.Text(TWizFormulaPg::IDC_RESULT), "Not a valid Expression");
        d.Click(fw::ID_WIZFINISH);
        EXPECT_FALSE(d.IsEnded());
        // The braces name a field: twice the 21 of Price is 42, shown on the page and printed
        // later.
        page.SetText(TWizFormulaPg::IDC_EXPRESSION, "2 * {Price}");
        EXPECT_EQ(page.Text(TWizFormulaPg::IDC_RESULT), "42");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(finished);
    auto* formula = dynamic_cast<CFormulaDS*>(label.GetDataSource(text));
    ASSERT_NE(formula, nullptr);
    // The stored expression does not contain the field's name, although it was typed with it.
    EXPECT_FALSE(formula->GetExpression().contains("Price"));
    EXPECT_EQ(Printed(1), QStringList{"42"});
}

} // namespace

namespace {

TEST_F(DataObjectWizard, CheckingALinkedBarCodeOnFinishLeavesTheLabelAsItWasWhenCancelledAfterwards) {
    // Changed before the snapshot is taken, so the euro sign is part of the state that has to come
    // back.
    label.GetDataSource(text)->SetData(QString(QChar(0x20AC))); // Code 128 has no euro sign
    const int codeId = label.AddObject(std::make_unique<CCode128>(), runtest::Constant("12345", "Code"));
    const QByteArray before = runtest::ArchivedBytes(label);
    // Sends the user back to the wizard, so the test can cancel after a check has already run.
    ms.On<CBCDataErrorDlg>([](DialogDriver& d) { return d.Press(fw::IDOK); }); // "Correct"
    ms.On<TBarCodeWizard>([&](DialogDriver& d) {
        auto& wizard = d.Dialog<TBarCodeWizard>();
        for (int page = 0; page < 3; ++page)
            d.Click(fw::ID_WIZNEXT);
        DialogDriver page = ChooseKind(d, wizard, kSourceLink);
        page.SelectIndex(TWizMergeLinkPg::IDC_AVAILABLE, 0);
        page.Click(TWizMergeLinkPg::IDC_ADD);
        // The check needs the data of the linked field. The byte comparison at the end shows that
        // nothing of the link or the check stays in the label after Cancel.
        d.Click(fw::ID_WIZFINISH);
        EXPECT_FALSE(d.IsEnded());
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_FALSE(RunDataObjectWizard(label.GetObject(codeId), &label, true));
    EXPECT_EQ(runtest::ArchivedBytes(label), before);
}

// "Prompt at Print Time" and "Prompt Options..." on the Data Source Type page, over the installation's formats:
// the options reach the label's source at Finish, a cancelled Prompt Options keeps those chosen before, and a
// kind that cannot be prompted stores no prompt.
TEST_F(DataObjectWizard, PromptOptionsOnTheTypePageReachTheSourceAtFinish) {
    // Set before a wizard opens, because the prompt formats offered in the options dialog come
    // from this registry file.
    fw::reg::OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini"));
    struct Case {
        const char* what;
        int kind;
        bool prompted;
    };
    const Case cases[] = {{"constant", kSourceConstant, true}, {"formula", kSourceFormula, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Becomes true at the first opening of the options dialog and so tells the handler that
        // the next one is the second. It starts again as false for each case.
        bool secondOpened = false;
        ms.On<CPromptOptionsDlg>([&](DialogDriver& d) {
            if (!secondOpened) {
                secondOpened = true;
                d.SelectString(CPromptOptionsDlg::IDC_FORMAT, QStringLiteral("Digits"));
                d.SetCheck(CPromptOptionsDlg::IDC_ALLOW_EMPTY, 1);
                return d.Press(fw::IDOK);
            }
            // Opened again: it shows what was chosen; a change then cancelled keeps it.
            EXPECT_EQ(d.Text(CPromptOptionsDlg::IDC_EXAMPLE), "004217");
            d.SelectString(CPromptOptionsDlg::IDC_FORMAT, QStringLiteral("Upper-Case Text"));
            return d.Press(fw::IDCANCEL);
        });
        const bool finished = RunText([&](DialogDriver& d, TTextWizard& wizard) {
            DialogDriver type(wizard.GetDataSourcePage());
            // Both cases begin with the constant kind, where the prompt can be switched on. The
            // formula case changes its kind only afterwards, to show what becomes of the prompt.
            type.SelectItemData(TWizDataSourcePg::IDC_KINDS, kSourceConstant);
            // Cleared first for a known start: in the second case the source still carries the
            // prompt that the first case stored.
            type.SetCheck(TWizDataSourcePg::IDC_PROMPT, 0);
            EXPECT_FALSE(type.Enabled(TWizDataSourcePg::IDC_PROMPT_OPTIONS));
            type.SetCheck(TWizDataSourcePg::IDC_PROMPT, 1);
            EXPECT_TRUE(type.Enabled(TWizDataSourcePg::IDC_PROMPT_OPTIONS));
            type.Click(TWizDataSourcePg::IDC_PROMPT_OPTIONS);
            // The second click reopens the dialog, whose handler now changes the format and
            // cancels.
            type.Click(TWizDataSourcePg::IDC_PROMPT_OPTIONS);
            DialogDriver page = ChooseKind(d, wizard, c.kind);
            if (c.kind == kSourceConstant) page.SetText(TWizConstantPg::IDC_TEXT, "0042");
            // Uses no field, so this case needs no other object on the label.
            if (c.kind == kSourceFormula) page.SetText(TWizFormulaPg::IDC_EXPRESSION, "40+2");
            return d.Press(fw::ID_WIZFINISH);
        });
        ASSERT_TRUE(finished);
        const CDataSource* source = label.GetDataSource(text);
        ASSERT_TRUE(source);
        // Only the constant is prompted for. The format is checked in both cases below, so it is
        // stored even where the prompt itself is not.
        EXPECT_EQ(source->GetPromptAtPrint(), c.prompted);
        const CPromptFieldFormat& format = source->GetPromptFieldFormat();
        EXPECT_EQ(format.GetName(), "Digits");
        EXPECT_EQ(format.GetRegex(), "[0-9]+");
        EXPECT_TRUE(format.IsAllowEmpty());
        EXPECT_TRUE(format.IsValid("0042"));
        // The pattern takes digits only, so letters and a space are refused, while "0042" above
        // passes with its leading zeros.
        EXPECT_FALSE(format.IsValid("BATCH 7"));
    }
    fw::reg::OverrideForTests({});
}

} // namespace
