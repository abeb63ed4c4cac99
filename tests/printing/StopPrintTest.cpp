// A print of a million labels from the command line, stopped by SIGTERM or SIGINT as a script or a shell's
// Ctrl+C stops it: the program ends between labels with the signal's exit code, its temporary PDF file is
// gone and the PDF file an earlier print left stays as it was.

#include "ProgramSandbox.h"
#include "SampleLabel.h"

#include "document/CQuorviID32Doc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

using namespace printtest;

namespace {

QStringList TemporaryPrintFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".out.*")}, QDir::Files | QDir::Hidden);
}

class StopPrint : public ::testing::TestWithParam<int> {};

TEST_P(StopPrint, AMillionLabelPrintStopsBetweenLabelsAndLeavesNothingBehind) {
    const int signal = GetParam();
    ProgramSandbox sandbox;
    ASSERT_TRUE(sandbox.Prepare());
    const QDir work(sandbox.Work());
    ASSERT_TRUE(WriteSampleCsv(work.filePath(QStringLiteral("records.csv")), kShippedSampleRecords));
    {
        CQuorviID32Doc doc;
        BuildSampleLabel(doc, work.filePath(QStringLiteral("records.csv")), work.filePath(QStringLiteral("out.pdf")));
        ASSERT_TRUE(doc.SaveToFile(work.filePath(QStringLiteral("sheet.qvl"))));
    }
    const QByteArray earlierPrint = "%PDF-1.4 an earlier print\n";
    {
        QFile earlier(work.filePath(QStringLiteral("out.pdf")));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(earlierPrint);
    }

    QProcess program;
    sandbox.Start(program, work.path(),
                  {QStringLiteral("sheet.qvl"), QStringLiteral("/P1000000"), QStringLiteral("/E")});
    QString errors;
    // The progress line says the print is under way (the safety timeout only catches a print that never starts).
    ASSERT_TRUE(ProgramSandbox::WaitForError(program, QStringLiteral("labels and"), errors, 120000))
        << errors.toStdString();
    EXPECT_EQ(TemporaryPrintFiles(work.path()).size(), 1) << "the print writes its temporary file meanwhile";

    QElapsedTimer sinceSignal;
    sinceSignal.start();
    ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
    const ProgramResult result = ProgramSandbox::Finish(program, 60000);
    const qint64 elapsed = sinceSignal.elapsed();
    errors += result.errors;

    ASSERT_TRUE(result.endedByItself) << errors.toStdString();
    // It ends in about 0.3 s; printing the rest would take minutes. The bound only tells the two apart, with room
    // for a loaded machine: how fast it ends is no test's business.
    EXPECT_LT(elapsed, 15000);
    EXPECT_EQ(result.exitCode, 128 + signal) << errors.toStdString();
    EXPECT_EQ(TemporaryPrintFiles(work.path()), QStringList());
    QFile target(work.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), earlierPrint);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopPrint, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? std::string("Sigterm") : std::string("Sigint");
                         });

} // namespace
