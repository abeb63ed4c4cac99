// Command-line prints as a script runs them, with nobody to answer: each one ends by itself, with exit code
// 0 only when it printed. Counts that do not fit are refused; a print dialog, a password prompt, a value asked
// when the label opens or any other step that needs a person ends the run with its message; a file that
// does not open prints nothing; a label with an editing password prints when /K gives the password. A first
// start on a fresh profile takes the login name instead of asking for the markup author.

#include "ProgramSandbox.h"
#include "SampleLabel.h"

#include "document/CQuorviID32Doc.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CQVDLabel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace printtest;

namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments; // in the work folder: sheet.qvl, locked.qvl, asks.qvl and damaged.qvl
    int exitCode;
    const char* message; // a line the run writes to standard error; empty: none is looked for
};

// The messages a run ends with.
constexpr char kNobodyToAnswer[] = "message 61730: ";
constexpr char kNumberTooLarge[] = "message 39970: ";

std::vector<CommandLineCase> Cases() {
    return {
        {"FiveLabels", {"sheet.qvl", "/P5", "/E"}, 0, ""},
        {"AllTheData", {"sheet.qvl", "/Pe", "/E"}, 0, ""},
        {"CountTooLarge", {"sheet.qvl", "/P99999999999999999999", "/E"}, 1, kNumberTooLarge},
        {"CopiesTooLarge", {"sheet.qvl", "/P5,3000000000", "/E"}, 1, kNumberTooLarge},
        {"StartRowTooLarge", {"sheet.qvl", "/S4294967296", "/P5", "/E"}, 1, kNumberTooLarge},
        {"LettersForACount", {"sheet.qvl", "/Pabc", "/E"}, 1, kNobodyToAnswer},
        {"NoCount", {"sheet.qvl", "/P", "/E"}, 1, kNobodyToAnswer},
        {"ZeroCount", {"sheet.qvl", "/P0", "/E"}, 1, kNobodyToAnswer},
        {"MissingFile", {"missing.qvl", "/Pe", "/E"}, 1, ""},
        {"DamagedFile", {"damaged.qvl", "/Pe", "/E"}, 1, ""},
        {"PasswordGiven", {"locked.qvl", "/Ksecret", "/P5", "/E"}, 0, ""},
        {"WrongPassword", {"locked.qvl", "/Kguess", "/P5", "/E"}, 1, ""},
        {"NoPassword", {"locked.qvl", "/P5", "/E"}, 1, kNobodyToAnswer},
        {"AValueAskedAfterOpening", {"asks.qvl", "/Pe", "/E"}, 1, kNobodyToAnswer},
    };
}

class UnattendedRun : public ::testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.Prepare());
        work = QDir(sandbox.Work());
        ASSERT_TRUE(WriteSampleCsv(work.filePath(QStringLiteral("records.csv")), kShippedSampleRecords));
        // Absolute paths in the labels, so the run does not depend on where relative ones are taken from.
        for (const QString& name :
             {QStringLiteral("sheet.qvl"), QStringLiteral("locked.qvl"), QStringLiteral("asks.qvl")}) {
            CQuorviID32Doc doc;
            BuildSampleLabel(doc, work.filePath(QStringLiteral("records.csv")), Output());
            CQVDLabel& label = doc.GetLabel();
            if (name == u"locked.qvl") label.SetDescription(QString(), QString(), QStringLiteral("secret"), QString());
            if (name == u"asks.qvl") {
                // The constant text asks for its value ("Enter Value") when the label is opened.
                for (CLabelObj* object : label.GetAllLabelObjs())
                    if (CDataSource* source = label.GetDataSource(object);
                        source && !dynamic_cast<CMultiSource*>(source))
                        source->SetUpdateOnFileOpen(true);
            }
            ASSERT_TRUE(doc.SaveToFile(work.filePath(name)));
        }
        QFile damaged(work.filePath(QStringLiteral("damaged.qvl")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("this is not a label\n");
    }

    QString Output() const { return work.filePath(QStringLiteral("out.pdf")); }

    ProgramSandbox sandbox;
    QDir work;
};

TEST_P(UnattendedRun, EndsByItselfWithTheExitCodeOfWhatItDid) {
    const CommandLineCase& c = GetParam();
    const ProgramResult result = sandbox.Run(work.path(), c.arguments);
    ASSERT_TRUE(result.endedByItself) << "still waiting after the safety timeout:\n" << result.errors.toStdString();
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors.toStdString();
    EXPECT_EQ(QFileInfo::exists(Output()), c.exitCode == 0) << result.errors.toStdString();
    if (*c.message) {
        EXPECT_TRUE(result.errors.contains(QLatin1String(c.message))) << result.errors.toStdString();
    }
    EXPECT_EQ(QDir(work).entryList({QStringLiteral(".out.*")}, QDir::Files | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UnattendedRun, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(UnattendedStart, AFreshProfileStartsWithoutAskingAndEndsOnSigterm) {
    ProgramSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare(false));
    QProcess program;
    sandbox.Start(program, sandbox.Work(), {});
    // The single-instance channel is answered by the event loop, which runs once start-up has ended.
    const QDeadlineTimer safety(60000);
    bool answered = false;
    while (!answered && !safety.hasExpired() && program.state() != QProcess::NotRunning) {
        answered = sandbox.Answers();
        if (!answered) program.waitForFinished(100); // a pause that ends early when the program does
    }
    ASSERT_TRUE(answered) << QString::fromUtf8(program.readAllStandardError()).toStdString();
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    const ProgramResult result = ProgramSandbox::Finish(program, 60000);
    ASSERT_TRUE(result.endedByItself) << result.errors.toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_FALSE(result.errors.contains(QLatin1String(kNobodyToAnswer))) << result.errors.toStdString();
}

} // namespace
