// The rich-text wizard on a real label: a constant written and formatted on its rich text page, kept across
// Back and Next; a database field or linked fields formatted as a whole and printing each record's value;
// Cancel leaving the label byte for byte as it was.

#include "WizardTestProfile.h"
#include "tests/qvd32/run/RunTestSupport.h"
#include "tests/support/StockDatabase.h"

#include "app/controls/CAutoRichEditCtrl.h"
#include "framework/core/archive.h"
#include "framework/testing/modal_script.h"
#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CRichText.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/richtext/TRichTextWizard.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Each test starts from a label with one rich text object whose source is the constant "old" in
// the field "Note". The label owns the object; `richText` and `richId` only refer to it.
class RichTextWizard : public ::testing::Test {
protected:
    void SetUp() override {
        runtest::SetGrid(label, 3, 1);
        auto rich = std::make_unique<CRichText>();
        rich->SetPosition(288, -288);
        rich->SetReplication(1); // on every label of the row
        rich->SetHeader(CRichText::DEFAULT_HEADER);
        richId = label.AddObject(std::move(rich), runtest::Constant(QStringLiteral("old"), QStringLiteral("Note")));
        // The object was moved into the label, so the pointer is fetched back through its id.
        richText = dynamic_cast<CRichText*>(label.GetObject(richId));
    }

    // Runs the wizard: Name and Location, then `kind` on the type page and Next; `user` goes on from the
    // page that follows.
    bool Run(int kind, const std::function<int(DialogDriver&, TRichTextWizard&)>& user) {
        // The handler captures `kind` and `user` by reference. That holds because the wizard runs
        // and ends inside RunDataObjectWizard below, before Run returns.
        ms.On<TRichTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TRichTextWizard>();
            d.Click(fw::ID_WIZNEXT);
            // Picks the entry by the source kind stored with it, not by its text or its place in
            // the list.
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, kind);
            d.Click(fw::ID_WIZNEXT);
            return user(d, wizard);
        });
        return RunDataObjectWizard(richText, &label, true);
    }

    // The text the object shows, and whether its first character is bold.
    std::pair<QString, bool> Shown() {
        // Builds the document from the source's text and the object's own settings together, so
        // bold counts whether it comes from the text or from `boldAll`. Only the first fragment is
        // looked at, and the text must have at least one character for there to be one.
        const QString body = label.GetDataSource(richText)->GetData();
        QTextDocument document;
        EXPECT_TRUE(richText->BuildDocument(&body, document));
        const QTextCharFormat first = document.begin().begin().fragment().charFormat();
        return {document.toPlainText(), first.fontWeight() >= QFont::Bold};
    }

    // Prints the label and gives the rich text object's value from each label, in print order. A
    // count of -1 runs to the last record; 1 prints a single label.
    QStringList Printed(int count) {
        const std::unique_ptr<IDatabaseFactory> factory =
            IDatabaseFactory::FromFunction(OrvaneDatabase::ConnectionFactory());
        // The factory above has to outlive the host and the run, which reach it through a raw
        // pointer.
        runtest::TestHost host;
        host.factory = factory.get();
        auto run = label.BeginRun(runtest::Options(count), &host, runtest::Printer());
        QStringList values;
        for (const QStringList& page : runtest::RunAll(*run, richId))
            for (const QString& cell : page)
                values << cell.section(u'=', 1);
        run->Finish(true);
        return values;
    }

    wizardtest::PrivateProfile profile;
    fw::test::ModalScript ms;
    CQVDLabel label;
    int richId = 0;
    CRichText* richText = nullptr;
};

TEST_F(RichTextWizard, AConstantIsWrittenAndFormattedOnTheRichTextPageAndSurvivesBackAndNext) {
    const bool finished = Run(kSourceConstant, [](DialogDriver& d, TRichTextWizard& wizard) {
        TRichTextPg* page = wizard.GetRichTextPage();
        EXPECT_EQ(wizard.GetActivePage(), page); // no constant page before it
        DialogDriver rich(*page);
        EXPECT_EQ(page->GetEditor()->toPlainText(), "old");
        // Finish without Next marks this as the last page for a constant.
        EXPECT_TRUE(d.Enabled(fw::ID_WIZFINISH));
        EXPECT_FALSE(d.Enabled(fw::ID_WIZNEXT));
        rich.SetText(TRichTextPg::IDC_EDITOR, "Fresh rich text");
        // Bold applies to the selection, so the whole text is selected first; Shown then finds the
        // first character bold.
        page->GetEditor()->selectAll();
        page->RunCommand(TRichTextPg::ID_BOLD);
        d.Click(fw::ID_WIZBACK);
        d.Click(fw::ID_WIZNEXT);
        // The page is asked for again instead of using `page`, so the test doesn't depend on the
        // wizard keeping the same page object across Back and Next.
        EXPECT_NE(wizard.GetRichTextPage(), nullptr);
        EXPECT_EQ(wizard.GetActivePage(), wizard.GetRichTextPage());
        // Name and location, type, rich text: going back and forth must not add a second rich text
        // page.
        EXPECT_EQ(wizard.GetPageCount(), 3);
        EXPECT_EQ(wizard.GetRichTextPage()->GetEditor()->toPlainText(), "Fresh rich text");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(Shown(), std::make_pair(QStringLiteral("Fresh rich text"), true));
    EXPECT_EQ(richText->GetClipData(), "Fresh rich text");
    // The formatting lives in the text: the object's whole-text settings stay unset.
    EXPECT_EQ(richText->boldAll, CRichText::kUnset);
    // Rewriting the constant keeps the field's name.
    EXPECT_EQ(label.GetFieldName(richText), "Note");
}

TEST_F(RichTextWizard, TextTypedIntoAnEmptyEditorTakesTheFaceAndSizeTheCombosShow) {
    ASSERT_TRUE(Run(kSourceConstant, [](DialogDriver& d, TRichTextWizard& wizard) {
        TRichTextPg* page = wizard.GetRichTextPage();
        DialogDriver rich(*page);
        // Removes "old" and its formatting, so the typed text can't inherit its face or size from
        // characters already there.
        page->GetEditor()->clear();
        EXPECT_EQ(rich.Text(TRichTextPg::IDC_FONT_NAME), "Arial");
        EXPECT_EQ(rich.Text(TRichTextPg::IDC_FONT_SIZE), "12");
        // Inserted at the editor's cursor without a format of its own, so it takes whatever
        // character format is current there, as typing does.
        page->GetEditor()->textCursor().insertText(QStringLiteral("typed"));
        return d.Press(fw::ID_WIZFINISH);
    }));
    const QString body = label.GetDataSource(richText)->GetData();
    QTextDocument document;
    ASSERT_TRUE(richText->BuildDocument(&body, document));
    QTextCursor first(&document);
    // charFormat() describes the character before the cursor, so position 1 reads the first
    // letter, the 't' of "typed".
    first.setPosition(1);
    // Arial itself or the face the system draws for it (Liberation Sans here), never the platform's default face.
    const QString face = first.charFormat().fontFamilies().toStringList().value(0);
    // Both names go through QFontInfo, so a system that substitutes another face for Arial gives
    // the same family on both sides.
    EXPECT_EQ(QFontInfo(QFont(face)).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family()) << face.toStdString();
    EXPECT_EQ(first.charFormat().fontPointSize(), 12.0);
}

TEST_F(RichTextWizard, ADatabaseFieldFormattedAsAWholePrintsEachRecord) {
    QTemporaryDir dir;
    // Added before the wizard runs, since the database page offers the label's own connections.
    // `dir` removes the file at the end of the test body, so printing has to happen within it.
    label.GetDataSources()->Add(std::make_unique<TDataSource>(
        QStringLiteral("Stock"), QStringLiteral("Driver=SQLite;Database=") + stockdb::MakeStock(dir)));
    const bool finished = Run(kSourceDatabase, [](DialogDriver& d, TRichTextWizard& wizard) {
        DialogDriver page(*wizard.GetActivePage());
        // Connection, table, field: each choice determines what the next list can offer.
        page.SelectString(TWizDatabasePg::IDC_CONNECTIONS, "Stock");
        page.SelectString(TWizDatabasePg::IDC_TABLES, "Parts");
        page.SelectString(TWizDatabasePg::IDC_FIELDS, "Name");
        // Finish would keep the formatting; Next leads on to it.
        EXPECT_TRUE(d.Enabled(fw::ID_WIZFINISH));
        d.Click(fw::ID_WIZNEXT);
        TRichTextPg* rich = wizard.GetRichTextPage();
        EXPECT_EQ(wizard.GetActivePage(), rich);
        // The text comes from the records, so there is nothing to edit here; the commands below
        // set the object's whole-text settings instead.
        EXPECT_FALSE(rich->GetEditor()->isEnabled());
        rich->RunCommand(TRichTextPg::ID_BOLD);
        rich->RunCommand(TRichTextPg::ID_ALIGN_RIGHT);
        DialogDriver(*rich).SetText(TRichTextPg::IDC_FONT_SIZE, "10.5");
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(finished);
    auto* field = dynamic_cast<CDBSource*>(label.GetDataSource(richText));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetTable(), "Parts");
    EXPECT_EQ(richText->boldAll, 1);
    EXPECT_EQ(richText->alignAll, 2);
    // The 10.5 points entered on the page are stored in twentieths of a point: 10.5 * 20 = 210.
    EXPECT_EQ(richText->sizeAll, 210);
    EXPECT_EQ(richText->colorAll, CRichText::kColourUnset); // no colour was chosen
    EXPECT_EQ(Printed(-1), (QStringList{"Anchor", "Bolt", "Clamp"}));
}

TEST_F(RichTextWizard, LinkedFieldsLeadOnToTheRichTextPageAndPrintTheirValue) {
    // A second object for the link to point to; the page lists it by name and value as "Bin -
    // B-07".
    label.AddObject(runtest::SmallText({1, 0}), runtest::Constant(QStringLiteral("B-07"), QStringLiteral("Bin")));
    const bool finished = Run(kSourceLink, [](DialogDriver& d, TRichTextWizard& wizard) {
        DialogDriver page(*wizard.GetActivePage());
        // Nothing is linked yet, so the wizard can't finish.
        EXPECT_FALSE(d.Enabled(fw::ID_WIZFINISH));
        page.SelectString(TWizMergeLinkPg::IDC_AVAILABLE, "Bin - B-07");
        page.Click(TWizMergeLinkPg::IDC_ADD);
        d.Click(fw::ID_WIZNEXT);
        TRichTextPg* rich = wizard.GetRichTextPage();
        EXPECT_EQ(wizard.GetActivePage(), rich);
        rich->RunCommand(TRichTextPg::ID_ITALIC);
        return d.Press(fw::ID_WIZFINISH);
    });
    ASSERT_TRUE(finished);
    // The link has replaced the constant source set up in SetUp.
    EXPECT_NE(dynamic_cast<CMultiSource*>(label.GetDataSource(richText)), nullptr);
    EXPECT_EQ(richText->italicAll, 1);
    // Only the command that was used leaves a mark; the other settings stay unset.
    EXPECT_EQ(richText->boldAll, CRichText::kUnset);
    EXPECT_EQ(Printed(1), QStringList{"B-07"});
}

TEST_F(RichTextWizard, CancelLeavesTheLabelByteIdentical) {
    // Taken once, before the loop, so the second round also shows that the first left nothing
    // behind.
    const QByteArray before = runtest::ArchivedBytes(label);
    for (const int kind : {kSourceConstant, kSourceFormula}) {
        SCOPED_TRACE(kind);
        const bool finished = Run(kind, [kind](DialogDriver& d, TRichTextWizard& wizard) {
            // The constant leads straight to the rich text page, the formula to its own page
            // first. The constant round changes both text and formatting, so neither may reach the
            // label before Finish.
            if (kind == kSourceConstant) {
                DialogDriver(*wizard.GetRichTextPage()).SetText(TRichTextPg::IDC_EDITOR, "Not kept");
                wizard.GetRichTextPage()->RunCommand(TRichTextPg::ID_UNDERLINE);
            } else {
                DialogDriver(*wizard.GetActivePage()).SetText(TWizFormulaPg::IDC_EXPRESSION, "1 + 2");
            }
            return d.Press(fw::IDCANCEL);
        });
        EXPECT_FALSE(finished);
        EXPECT_EQ(runtest::ArchivedBytes(label), before);
    }
}

} // namespace
