// What a person does while an interactive print runs: the program's spell checker questions a value and the
// person decides, and the progress dialog's Cancel stops a long print. A stopped print leaves nothing behind
// and moves no serial number on.

#include "PrintModuleSupport.h"

#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/testing/modal_script.h"
#include "proofread/IProofreader.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CSerialNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// A checker that finds errors in texts holding "Teh".
class FakeChecker : public IProofreader {
public:
    bool ShowOptionsDialog() override { return false; }
    bool SaveOptions(const QString&) override { return true; }
    bool LoadOptions(const QString&) override { return true; }
    bool IsAutoCheckEnabled() override { return false; }
    void AttachToWindow(QWidget*) override {}
    void CheckWindow(QWidget*) override {}
    // Records each text it is asked about, including those without errors, so that a test can
    // count how often a value was checked.
    bool TextHasErrors(const QString& text) override {
        checked.push_back(text);
        return text.contains(QLatin1String("Teh"));
    }
    bool AddLexicon(const QString&) override { return true; }
    bool AddDictionary(const QString&) override { return true; }
    std::vector<QString> checked;
};

// A constant text marked for spell checking. The test uses it for the bar code as well as the text
// line, so the checker is also asked about a value it finds no error in.
std::unique_ptr<CDataSource> CheckedText(const QString& text) {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(text);
    ds->SetSpellChecked(true);
    return ds;
}

} // namespace

// Only a text with an error raises the question, and the answer decides the whole print: Yes
// prints the text as it is, No gives 0 and leaves no file.
TEST(PrintInteraction, TheSpellCheckerQuestionsAValueAndThePersonDecides) {
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString text;
        int answer; // to the question, when asked
        int printed;
        size_t questions;
    };
    const Case cases[] = {
        {"spelt right", QStringLiteral("The box"), fw::IDNO, 1, 0},
        {"printed anyway", QStringLiteral("Teh box"), fw::IDYES, 1, 1},
        {"refused", QStringLiteral("Teh box"), fw::IDNO, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = SheetLabel(CheckedText(QStringLiteral("CODE-1")), CheckedText(c.text));
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        SetPdfPrinter(*label, pdf);
        // Six labels show the same text, so the count of one at the end of the loop shows that the
        // check goes by value and not by label.
        PrintOptions options = OptionsFor(*label, 6);
        options.flagP = 1;
        // A new checker for each case, as "Teh box" occurs in two of them and the counts would add
        // up.
        FakeChecker checker;
        fw::test::ModalScript ms;
        // An answer is scripted only where a question is expected; the count of messages below
        // covers both directions.
        if (c.questions > 0) ms.OnMessage(kMsgSpelling, c.answer);

        EXPECT_EQ(module.Print(*label, options, 1, &checker), c.printed);

        EXPECT_EQ(ms.MessageIds().size(), c.questions);
        EXPECT_EQ(QFileInfo::exists(pdf), c.printed == 1);
        // Each distinct value is checked once however many labels show it.
        EXPECT_EQ(std::count(checker.checked.begin(), checker.checked.end(), c.text), 1);
    }
}

TEST(PrintInteraction, CancelInTheProgressDialogStopsThePrint) {
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    QTemporaryDir dir;
    auto label = SheetLabel(SerialNumbers(1));
    const QString pdf = dir.filePath(QStringLiteral("cancelled.pdf"));
    SetPdfPrinter(*label, pdf);
    // At 30 labels a sheet this is 10,000 pages, long enough for the print to be still running
    // when Cancel is pressed.
    PrintOptions options = OptionsFor(*label, 300000);
    options.flagP = 1;
    bool cancelled = false;
    // Has to come before Print, which returns only when the print is over; the press happens in
    // the event loop that runs inside it.
    CancelTheProgressDialog(cancelled);

    EXPECT_EQ(module.Print(*label, options, 1), 0);

    EXPECT_TRUE(cancelled) << "the progress dialog was there to cancel";
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no temporary file is left";
    // The sheet also has constant sources, so the cast picks out the serial number. Its start must
    // still be 1, or the next print would leave out numbers that never reached paper.
    for (CDataSource* ds : label->GetAllDataSources()) {
        if (auto* s = dynamic_cast<CSerialNumber*>(ds)) {
            EXPECT_EQ(s->start, 1);
        }
    }
}

TEST(PrintInteraction, AMergeFileThatIsGoneCanBeReplaced) {
    PrintModule module;
    ASSERT_TRUE(module.IsLoaded()) << qPrintable(module.ErrorString());
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("gone.csv"));
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    {
        // The inner scope closes the file, so its contents are on disk before the module reads
        // them. The other file, gone.csv, is never created.
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("code\nR-1\nR-2\n");
    }
    struct Case {
        const char* name;
        int answer; // to "choose another file?"
        int printed;
        // In the order they appear: after No, the missing file is followed by the message that
        // there is nothing to print.
        std::vector<unsigned> messages;
        QString pathAfter;
    };
    const Case cases[] = {
        {"replaced", fw::IDYES, 1, {kMsgMergeFileMissing}, other},
        {"not replaced", fw::IDNO, 0, {kMsgMergeFileMissing, kMsgNothingToPrint}, gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_unique<CFileSource>();
        field->Create(0, gone, QStringLiteral("code"), 0);
        field->SetStartRecord(1);
        auto label = SheetLabel(std::move(field));
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        SetPdfPrinter(*label, pdf);
        // A quantity of -1 prints until the records end, so the number of labels comes from the
        // replacement file: two.
        PrintOptions options = OptionsFor(*label, -1);
        options.flagE = 1;
        options.flagP = 1;
        fw::test::ModalScript ms;
        ms.OnMessage(kMsgMergeFileMissing, c.answer);
        // Only Yes asks for the other file; "nothing to print" is an MB_OK box and needs no answer.
        if (c.answer == fw::IDYES) ms.OnStep("file", [&](const std::any&) { return std::any(other); });

        EXPECT_EQ(module.Print(*label, options, 1), c.printed);

        EXPECT_EQ(ms.MessageIds(), c.messages);
        // The replacement stays with the label only after a print.
        EXPECT_EQ(label->GetMergeFilePaths(), std::vector<QString>{c.pathAfter});
        if (c.printed) {
            // The header line "code" must not print as a record, and the empty third cell shows
            // that the print stopped after R-2 instead of starting over.
            const std::vector<QString> cells = DecodePage(pdf, 1);
            ASSERT_GE(cells.size(), 3u);
            EXPECT_EQ(cells[0], QStringLiteral("R-1"));
            EXPECT_EQ(cells[1], QStringLiteral("R-2"));
            EXPECT_EQ(cells[2], QString());
        }
    }
}
