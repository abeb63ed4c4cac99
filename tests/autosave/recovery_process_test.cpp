// Recovery after a crash, with real processes: a first process auto-saves a modified label and is killed
// with SIGKILL; the next start of QuorviStudio offers the file (message boxes answered in the scripted
// mode) and either reopens the document, modified and under its own path, or deletes the file.

#include "AutoSaveInstallation.h"

#include <QDirIterator>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {

constexpr int kProcessWaitMs = 60000;
const char* const kChildLabelVariable = "QUORVI_AUTOSAVE_CHILD_LABEL";

// The first process: opens the label, changes it, auto-saves it as the view's timer would and waits to be
// killed. Run only as a child of the recovery tests.
TEST(AutoSaveChild, AutoSavesAndWaitsToBeKilled) {
    const QString label = qEnvironmentVariable(kChildLabelVariable);
    if (label.isEmpty()) GTEST_SKIP() << "runs only as the child process of the recovery tests";
    auto* document = new CQuorviID32Doc;
    ASSERT_TRUE(document->OnOpenDocument(label));
    document->SetPathName(label, false);
    document->AddHorizontalGuide(3.0f);
    document->SetModifiedFlag(true);
    ASSERT_TRUE(document->AutoSaveDocument());
    std::printf("auto-saved %s\n", qPrintable(document->GetAutoSavePath()));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

class Recovery : public AutoSaveInstallation {
protected:
    void SetUp() override {
        AutoSaveInstallation::SetUp();
        // The program gets the whole staged installation (string tables, preferences, templates, ...).
        const QDir stage(QStringLiteral(QUORVI_STAGE_DIR));
        QDirIterator it(stage.path(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString relative = stage.relativeFilePath(from);
            if (relative == "registry.ini" || relative.startsWith("AutoSave/")) continue;
            const QString to = QDir(install).filePath(relative);
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (!QFile::exists(to)) QFile::copy(from, to);
        }
        labelPath = dir.filePath("labels/label.qvl");
        QDir().mkpath(dir.filePath("labels"));
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVI_REGISTRY", registry);
        env.insert("QUORVI_PROFILE_DIR", dir.filePath("profile"));
        env.insert("QUORVI_RUNTIME_DIR", dir.filePath("run"));
        return env;
    }

    // Reads the process's output until it holds text; false when the process ended or took too long.
    static bool WaitFor(QProcess& process, QProcess::ProcessChannel channel, const QString& text, QByteArray& seen) {
        process.setReadChannel(channel);
        for (int waited = 0; waited < kProcessWaitMs; waited += 200) {
            seen += process.readAll();
            if (QString::fromUtf8(seen).contains(text)) return true;
            if (process.state() == QProcess::NotRunning) return false;
            process.waitForReadyRead(200);
        }
        return false;
    }

    // The first process; returns the auto-save file it wrote.
    QString CrashAfterAutoSave() {
        QProcess child;
        QProcessEnvironment env = Environment();
        env.insert(kChildLabelVariable, labelPath);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AutoSaveChild.AutoSavesAndWaitsToBeKilled")});
        QByteArray out;
        const bool saved = WaitFor(child, QProcess::StandardOutput, QStringLiteral("auto-saved "), out);
        if (child.state() != QProcess::NotRunning) ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(kProcessWaitMs);
        EXPECT_TRUE(saved) << out.toStdString() << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        const QString line = QString::fromUtf8(out).section(QStringLiteral("auto-saved "), 1).section('\n', 0, 0);
        return line.trimmed();
    }

    struct ProgramRun {
        int exitCode = -1;
        QString messages;
    };
    // Starts QuorviStudio with scripted answers, waits until it offered the recovery and ends it as a
    // session end would (SIGTERM closes the main window, offering modified documents for saving).
    ProgramRun StartProgram(const QString& answers) {
        const QString program = QStringLiteral(QUORVI_STAGE_DIR "/../bin/QuorviStudio");
        EXPECT_TRUE(QFileInfo(program).isExecutable()) << "build the QuorviStudio target first";
        QProcess process;
        QProcessEnvironment env = Environment();
        env.insert("QUORVI_SCRIPTED_MESSAGES", answers);
        env.remove("QUORVI_STRICT_MODALS");
        process.setProcessEnvironment(env);
        process.start(program, {});
        QByteArray err;
        const bool offered = WaitFor(process, QProcess::StandardError, QStringLiteral("message 57683:"), err);
        EXPECT_TRUE(offered) << err.toStdString();
        if (process.state() != QProcess::NotRunning) ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(kProcessWaitMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end on SIGTERM";
        }
        err += process.readAllStandardError();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(err)};
    }

    QString labelPath;
};

TEST_F(Recovery, AfterAKillTheNextStartOffersTheAutoSavedDocument) {
    struct Case {
        const char* answers;
        bool reopened;    // the document came back, modified, under its path
        int guidesOnDisk; // guides in the label file after the run
    } cases[] = {
        {"no", false, 1},     // "No" deletes the auto-save file
        {"yes,no", true, 1},  // reopened; not saved when closing
        {"yes,yes", true, 2}, // reopened and saved: the change made before the crash reaches the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        CQuorviID32Doc* document = NewDocument();
        document->AddVerticalGuide(1.0f);
        ASSERT_TRUE(document->OnSaveDocument(labelPath));
        Close(document);

        const QString autoSavePath = CrashAfterAutoSave();
        ASSERT_FALSE(autoSavePath.isEmpty());
        ASSERT_TRUE(QFile::exists(autoSavePath)) << "the killed process leaves its auto-save file";
        EXPECT_EQ(AutoSaveFiles(), QStringList{QFileInfo(autoSavePath).fileName()});

        const ProgramRun run = StartProgram(QString::fromLatin1(c.answers));
        EXPECT_EQ(run.exitCode, 0) << run.messages.toStdString();
        EXPECT_TRUE(run.messages.contains("message 57683: Auto-Saved files exist.  Do you wish to open them?"))
            << run.messages.toStdString();
        EXPECT_FALSE(run.messages.contains("message 57686")) << run.messages.toStdString();
        // Only a modified document under its own name is offered for saving as "label.qvl".
        EXPECT_EQ(run.messages.contains("message 61444: Save changes to label.qvl?"), c.reopened)
            << run.messages.toStdString();
        EXPECT_TRUE(AutoSaveFiles().isEmpty()) << AutoSaveFiles().join(' ').toStdString();

        auto* reread = new CQuorviID32Doc;
        ASSERT_TRUE(reread->OnOpenDocument(labelPath));
        EXPECT_EQ(reread->GetGuides().size(), c.guidesOnDisk);
        Close(reread);
        QFile::remove(labelPath);
    }
}

} // namespace
