// End-to-end runs of the program itself in the scripted mode: message boxes are answered without a
// person and written to standard error, so the run can be checked from outside.

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errorOutput;
};

ProgramRun RunProgram(const QString& registryPath) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORVI_SCRIPTED_MESSAGES", "default");
    env.insert("QUORVI_REGISTRY", registryPath);
    env.remove("QUORVI_STRICT_MODALS");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUORVI_PROGRAM_PATH), {});
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.errorOutput = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(Program, WithoutAnInstallationKeyStopsWithTheRegistryMessage) {
    QTemporaryDir dir;
    const ProgramRun run = RunProgram(dir.filePath("missing-registry.ini"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errorOutput.contains("message 39990: An error occurred reading crucial initialization information "
                                         "from the registry.  Program will terminate."))
        << run.errorOutput.toStdString();
}

} // namespace
