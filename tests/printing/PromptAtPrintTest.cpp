// Values typed at print time, asked for as the program prints with its own print module: File > Print and a
// command-line print with a dialog ask for every prompted field once, in label order, and refuse a value
// outside the field's format; a command-line print without a dialog asks nobody and prints the stored values,
// or prints nothing and says why when one of them is outside its format.

#include "PrintTestSupport.h"
#include "ProgramSandbox.h"
#include "SampleLabel.h"

#include "app/CQVDCmdLine.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "qvdaxprint/QvdPrintStrings.h"
#include "tests/support/pdf/PdfPages.h"
#include "view/CQuorviID32View.h"
#include "view/print/PrintSummaryDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using printtest::PrintInstallation;
using printtest::PrintLabelWindow;

CQVDCmdLine PromptTestCommandLine(const QStringList& switches) {
    CQVDCmdLine commandLine;
    for (int i = 0; i < switches.size(); ++i)
        commandLine.ParseParam(switches[i], true, i + 1 == switches.size());
    return commandLine;
}

CPromptFieldFormat PromptTestFormat(const QString& regex, const QString& description, const QString& example,
                                    unsigned limit) {
    CPromptFieldFormat format;
    format.SetName(description);
    format.SetRegexDescription(description);
    format.SetExample(example);
    format.SetRegex(regex);
    format.SetMaxNumChars(limit);
    return format;
}

// The print window's label: its text becomes "Packer" (at most 8 characters, not empty) and its bar code
// "Serial" (QV and three digits); the bar code goes to the back, so the label asks for it first.
class PromptedPrint : public ::testing::Test {
protected:
    void SetUp() override {
        CQVDLabel& label = window.Label();
        const std::vector<CLabelObj*> objects = label.GetAllLabelObjs();
        ASSERT_EQ(objects.size(), 2u);
        packer = label.GetDataSource(objects[0]);
        serial = label.GetDataSource(objects[1]);
        packer->SetName(QStringLiteral("Packer"));
        packer->GetPromptFieldFormat() = PromptTestFormat({}, {}, {}, 8);
        serial->SetName(QStringLiteral("Serial"));
        serial->GetPromptFieldFormat() = PromptTestFormat(
            QStringLiteral("QV[0-9]{3}"), QStringLiteral("QV and three digits"), QStringLiteral("QV123"), 0);
        for (CDataSource* source : {packer, serial})
            source->SetPromptAtPrint(true);
        label.PushToBack({objects[1]});
        label.SetPrinterName(QStringLiteral("PDF"), QStringLiteral("PDF file"), Pdf());
    }

    QString Pdf() const { return dir.filePath(QStringLiteral("prompted.pdf")); }
    QString PrintedText() const {
        const std::optional<QByteArray> text = testsupport::RunTool(QStringLiteral("pdftotext"), {Pdf(), "-"});
        return text ? QString::fromUtf8(*text).simplified() : QString();
    }
    QString PrintedBarCode() const {
        const QImage page = testsupport::PdfPage(Pdf(), 1, 300);
        return testsupport::DecodeCode128(page, page.rect(), true);
    }

    QTemporaryDir dir;
    PrintInstallation installation{PrintInstallation::Module::kStaged};
    PrintLabelWindow window;
    CDataSource* packer = nullptr;
    CDataSource* serial = nullptr;
};

TEST_F(PromptedPrint, APrintWithADialogAsksEachFieldInLabelOrderUntilItHasItsFormat) {
    struct Way {
        const char* name;
        std::function<void(CQuorviID32View&)> print;
        bool printDialog;
    };
    const Way ways[] = {
        {"File > Print", [](CQuorviID32View& view) { view.OnFilePrint(); }, true},
        {"/P", [](CQuorviID32View& view) { view.PrintFromCommandLine(PromptTestCommandLine({"P"})); }, true},
        {"/P1pd", [](CQuorviID32View& view) { view.PrintFromCommandLine(PromptTestCommandLine({"P1pd"})); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QFile::remove(Pdf());
        std::vector<QString> steps;
        fw::test::ModalScript ms;
        if (way.printDialog)
            ms.OnTemplate(kPrintDialogTemplate, [&](fw::test::DialogDriver& d) {
                steps.push_back(QStringLiteral("print dialog"));
                d.SetText(kIdOutputFile, Pdf());
                return d.Press(fw::IDOK);
            });
        ms.OnMessage(kMsgPromptInvalid, fw::IDOK);
        ms.OnTemplate(kPromptDialogTemplate, [&](fw::test::DialogDriver& d) {
            const QStringList hint = d.Text(kIdPromptHint).split(QLatin1Char('\n'));
            steps.push_back(hint.front());
            const bool isSerial = hint.front() == u"Serial";
            const QStringList expectedHint =
                isSerial ? QStringList{"Serial", "QV and three digits", "Example: QV123"} : QStringList{"Packer"};
            EXPECT_EQ(hint, expectedHint);
            EXPECT_EQ(d.Text(kIdPromptValue), isSerial ? QStringLiteral("QV123") : QStringLiteral("Label"));
            d.SetText(kIdPromptValue, isSerial ? QStringLiteral("QV12") : QString());
            d.Click(fw::IDOK);
            EXPECT_FALSE(d.IsEnded());
            d.SetText(kIdPromptValue, isSerial ? QStringLiteral("QV777") : QStringLiteral("Anna"));
            return d.Press(fw::IDOK);
        });

        // File > Print may follow with the print summary of the scan: not what this test looks at.
        ms.On<PrintSummaryDlg>([](fw::test::DialogDriver& d) { return d.Press(fw::IDOK); }).Optional();

        way.print(window.View());

        std::vector<QString> expected{QStringLiteral("Serial"), QStringLiteral("Packer")};
        if (way.printDialog) expected.insert(expected.begin(), QStringLiteral("print dialog"));
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(ms.MessageIds(), (std::vector<unsigned>{kMsgPromptInvalid, kMsgPromptInvalid}));
        ASSERT_TRUE(QFileInfo::exists(Pdf()));
        EXPECT_TRUE(PrintedText().contains(QStringLiteral("Anna"))) << PrintedText().toStdString();
        EXPECT_EQ(PrintedBarCode(), QStringLiteral("QV777"));
        // What was typed is the print's, not the label's.
        EXPECT_EQ(serial->GetData(false), QStringLiteral("QV123"));
    }
}

TEST_F(PromptedPrint, ACommandLinePrintWithoutADialogAsksNobodyAndRefusesAStoredValueOutsideItsFormat) {
    struct Case {
        const char* serial;
        const char* packer;
        bool printed;
    };
    const Case cases[] = {
        {"QV123", "Label", true},
        {"QV12", "Label", false},
        {"QV123", "", false},
        {"QV123", "Long packer name", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serial) + " / " + c.packer);
        QFile::remove(Pdf());
        serial->SetData(QString::fromUtf8(c.serial));
        packer->SetData(QString::fromUtf8(c.packer));
        fw::test::ModalScript ms; // answers nothing: a dialog or a message box would fail the test

        EXPECT_EQ(window.View().PrintFromCommandLine(PromptTestCommandLine({"P1"})), c.printed);

        EXPECT_EQ(QFileInfo::exists(Pdf()), c.printed);
        if (c.printed) EXPECT_EQ(PrintedBarCode(), QString::fromUtf8(c.serial));
    }
}

// The program itself, started by a script without a person: a sheet of the shipped sample's kind with a
// date field ("Packed", month/day/year) and a constant ("Lot") asked at print time.
struct DatedRun {
    const char* name;
    const char* regex; // the Packed field's format
    QStringList arguments;
    int exitCode;
    const char* message; // a line of standard error
};

class PromptedProgramRun : public ::testing::TestWithParam<DatedRun> {};

TEST_P(PromptedProgramRun, EndsWithWhatTheStoredValuesAllow) {
    const DatedRun& run = GetParam();
    printtest::ProgramSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare());
    const QDir work(sandbox.Work());
    const QString pdf = work.filePath(QStringLiteral("dated.pdf"));
    ASSERT_TRUE(printtest::WriteSampleCsv(work.filePath(QStringLiteral("records.csv")), 3));
    {
        CQuorviID32Doc doc;
        printtest::BuildSampleLabel(doc, work.filePath(QStringLiteral("records.csv")), pdf);
        auto packed = std::make_unique<CDateTime>();
        packed->SetFormat(0);
        packed->SetName(QStringLiteral("Packed"));
        packed->SetPromptAtPrint(true);
        packed->GetPromptFieldFormat() =
            PromptTestFormat(QString::fromUtf8(run.regex), QStringLiteral("Month/day/year"), "12/31/2026", 0);
        auto text = std::make_unique<CText>();
        text->SetPosition(2000, -1000);
        doc.GetLabel().AddObject(std::move(text), std::move(packed));
        // A constant asked at print time too: opening the label does not ask for it.
        auto lot = std::make_unique<CDataSource>();
        lot->SetData(QStringLiteral("L-7"));
        lot->SetName(QStringLiteral("Lot"));
        lot->SetPromptAtPrint(true);
        lot->GetPromptFieldFormat() = PromptTestFormat(QStringLiteral("L-[0-9]+"), {}, {}, 0);
        auto lotText = std::make_unique<CText>();
        lotText->SetPosition(2000, -1300);
        doc.GetLabel().AddObject(std::move(lotText), std::move(lot));
        ASSERT_TRUE(doc.SaveToFile(work.filePath(QStringLiteral("dated.qvl"))));
    }

    const printtest::ProgramResult result = sandbox.Run(work.path(), run.arguments);

    ASSERT_TRUE(result.endedByItself) << result.errors.toStdString();
    EXPECT_EQ(result.exitCode, run.exitCode) << result.errors.toStdString();
    EXPECT_EQ(QFileInfo::exists(pdf), run.exitCode == 0) << result.errors.toStdString();
    if (*run.message)
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(run.message))) << result.errors.toStdString();
}

constexpr char kPackedDateRegex[] = "[0-9]{2}/[0-9]{2}/[0-9]{4}";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, PromptedProgramRun,
    ::testing::Values(DatedRun{"TheStoredDateFits", kPackedDateRegex, {"dated.qvl", "/P3", "/E"}, 0, ""},
                      DatedRun{"TheStoredDateIsRefused",
                               "[0-9]{4}-[0-9]{2}-[0-9]{2}",
                               {"dated.qvl", "/P3", "/E"},
                               1,
                               "qvdAXPrint: nothing printed: Packed \""},
                      DatedRun{
                          "AskingNeedsAPerson", kPackedDateRegex, {"dated.qvl", "/P3pd", "/E"}, 1, "message 61730: "}),
    [](const ::testing::TestParamInfo<DatedRun>& info) { return info.param.name; });

} // namespace
