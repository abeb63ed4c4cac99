// Two runs of the program itself: a second start hands its file to the running one and ends, or only
// raises it; the running program ends on SIGTERM like through its close box, and its window layout and
// recent files are there at the next start.

#include "tests/support/InstallationTest.h"

#include "document/CQuorviID32Doc.h"
#include "framework/ui/docview/single_instance.h"
#include "framework/ui/profile.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <memory>

namespace {

using namespace std::chrono_literals;

class ProgramInstances : public testsupport::InstallationTest {
protected:
    void TearDown() override {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
        testsupport::InstallationTest::TearDown();
    }
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVI_SCRIPTED_MESSAGES", "default");
        env.insert("QUORVI_REGISTRY", registry);
        env.insert("QUORVI_PROFILE_DIR", dir.filePath("profile"));
        env.insert("QUORVI_RUNTIME_DIR", dir.filePath("run"));
        env.remove("QUORVI_STRICT_MODALS");
        return env;
    }
    // Starts the first instance and waits until it answers the probe.
    void StartFirst(const QStringList& args = {}) {
        first.setProcessEnvironment(Environment());
        first.start(QStringLiteral(QUORVI_PROGRAM_PATH), args);
        ASSERT_TRUE(first.waitForStarted(10000));
        for (int i = 0; i < 300; ++i) {
            const auto answer = fw::SingleInstance::SendRequest(
                fw::SingleInstance::BuildRequest(fw::SingleInstance::Kind::AreYouMe, {}), 200ms);
            if (answer == fw::SingleInstance::AreYouMeId()) return;
            ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
            QThread::msleep(100);
        }
        FAIL() << "the program never answered";
    }
    int RunSecond(const QStringList& args) {
        QProcess second;
        second.setProcessEnvironment(Environment());
        second.start(QStringLiteral(QUORVI_PROGRAM_PATH), args);
        if (!second.waitForFinished(30000)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        return second.exitCode();
    }
    // Ends the first instance with SIGTERM; returns its standard error.
    QString StopFirst() {
        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        EXPECT_TRUE(first.waitForFinished(30000));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
        return QString::fromUtf8(first.readAllStandardError());
    }

    QProcess first;
};

TEST_F(ProgramInstances, ASecondStartHandsItsFileOverAndEnds) {
    ASSERT_NO_FATAL_FAILURE(StartFirst());
    const QString missing = dir.filePath("not-there.qvl");
    EXPECT_EQ(RunSecond({missing}), 0);
    EXPECT_EQ(RunSecond({}), 0);
    // The running program tried to open the handed-over file (and reported that it could not).
    const QString errors = StopFirst();
    // A file that is not there is reported as missing, not as a file that is no label.
    EXPECT_TRUE(errors.contains("message 61858: ")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("message 38: ")) << errors.toStdString();
}

TEST_F(ProgramInstances, ASecondStartWaitingForABusyFirstOneEndsOnSigterm) {
    // The running copy answers the probe, then sits in a message box about the file it was handed and answers
    // nothing more: the second start waited up to a minute there, deaf to SIGTERM.
    fw::SingleInstance running;
    ASSERT_EQ(running.AcquireMutex(), fw::SingleInstance::Role::Primary);
    QLocalServer busy;
    QLocalServer::removeServer(fw::SingleInstance::SocketPath());
    ASSERT_TRUE(busy.listen(fw::SingleInstance::SocketPath()));

    QProcess second;
    second.setProcessEnvironment(Environment());
    second.start(QStringLiteral(QUORVI_PROGRAM_PATH), {dir.filePath("label.qvl")});
    ASSERT_TRUE(second.waitForStarted(10000));
    std::vector<std::unique_ptr<QLocalSocket>> held; // the probe, then the unanswered open-file request
    QElapsedTimer clock;
    clock.start();
    while (held.size() < 2 && clock.elapsed() < 20000 && second.state() == QProcess::Running) {
        if (!busy.waitForNewConnection(100)) continue;
        held.emplace_back(busy.nextPendingConnection());
        if (held.size() == 1) {
            held.front()->waitForReadyRead(5000);
            held.front()->readAll();
            const qint64 id = qToLittleEndian<qint64>(fw::SingleInstance::AreYouMeId());
            held.front()->write(reinterpret_cast<const char*>(&id), sizeof id);
            held.front()->waitForBytesWritten(5000);
        }
    }
    ASSERT_EQ(held.size(), 2u) << second.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(second.processId()), SIGTERM);
    const bool ended = second.waitForFinished(5000);
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 128 + SIGTERM);
}

TEST_F(ProgramInstances, LayoutAndRecentFilesSurviveARestart) {
    const QString label = dir.filePath("new.qvl");
    {
        CQuorviID32Doc document;
        ASSERT_TRUE(document.SaveToFile(label));
    }
    ASSERT_NO_FATAL_FAILURE(StartFirst({label}));
    StopFirst();
    EXPECT_TRUE(QFile::exists(InstallFile("preferences.qvp")));
    QByteArray state;
    {
        fw::Profile profile;
        EXPECT_EQ(profile.GetString(u"Recent File List", u"File1"), label);
        state = profile.GetBinary(u"CommandBars", u"State");
        EXPECT_FALSE(state.isEmpty());
    }
    ASSERT_NO_FATAL_FAILURE(StartFirst());
    StopFirst();
    fw::Profile profile;
    EXPECT_EQ(profile.GetString(u"Recent File List", u"File1"), label);
    EXPECT_EQ(profile.GetBinary(u"CommandBars", u"State"), state);
}

} // namespace
