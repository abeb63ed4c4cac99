// The single-instance channel over the real local socket: a second process (this test program re-run as
// the running instance) answers the probe, opens what is handed over and refuses malformed requests.

#include "framework/ui/docview/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using fw::SingleInstance;
using namespace std::chrono_literals;

constexpr char kChildEnv[] = "QUORVI_SINGLE_INSTANCE_CHILD";

// The running instance: takes the lock, listens, and writes what it was asked on standard output until
// the file "stop" appears in the runtime folder.
TEST(SingleInstanceChild, DISABLED_Serve) {
    if (!qEnvironmentVariableIsSet(kChildEnv)) GTEST_SKIP();
    SingleInstance instance;
    ASSERT_EQ(instance.AcquireMutex(), SingleInstance::Role::Primary);
    auto say = [](const QString& line) {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    };
    ASSERT_TRUE(instance.Listen(
        [&](const QString& path) {
            const bool opened = QFile::exists(path);
            say(QStringLiteral("open %1 %2").arg(path).arg(opened ? 1 : 0));
            return opened;
        },
        [&] { say(QStringLiteral("activate")); }));
    say(QStringLiteral("ready"));
    const QString stop = QDir(SingleInstance::RuntimeFolder()).filePath("stop");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFile::exists(stop)) QCoreApplication::quit();
    });
    poll.start(20);
    QTimer::singleShot(30000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
}

class SingleInstanceChannel : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = dir.filePath("run");
        qputenv("QUORVI_RUNTIME_DIR", runtime.toUtf8());
    }
    void TearDown() override {
        StopChild();
        qunsetenv("QUORVI_RUNTIME_DIR");
    }

    void StartChild() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildEnv, "1");
        env.insert("QUORVI_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=SingleInstanceChild.DISABLED_Serve", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForStarted(10000));
        while (!output.contains("ready\n")) {
            ASSERT_TRUE(child.waitForReadyRead(20000)) << output.toStdString();
            output += QString::fromUtf8(child.readAllStandardOutput());
        }
        output.clear();
    }
    // Stops the child and returns the lines it wrote after "ready".
    QStringList StopChild() {
        if (child.state() == QProcess::NotRunning) return {};
        QFile stop(QDir(runtime).filePath("stop"));
        stop.open(QIODevice::WriteOnly);
        stop.close();
        if (!child.waitForFinished(20000)) child.kill();
        output += QString::fromUtf8(child.readAllStandardOutput());
        QStringList lines;
        for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("open ") || line == "activate") lines.append(line);
        }
        return lines;
    }

    QTemporaryDir dir;
    QString runtime;
    QProcess child;
    QString output;
};

QByteArray Utf16(const QString& text, bool terminate = true) {
    QByteArray bytes = SingleInstance::PathPayload(text);
    if (!terminate) bytes.chop(2);
    return bytes;
}

TEST_F(SingleInstanceChannel, RequestsOverTheSocketAnswerAndOpenOnlyValidPaths) {
    const QString existing = dir.filePath("label.qvl");
    QFile(existing).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath("missing.qvl");
    ASSERT_NO_FATAL_FAILURE(StartChild());

    QByteArray badMagic = SingleInstance::BuildRequest(SingleInstance::Kind::AreYouMe, {});
    badMagic[0] = 'X';
    QByteArray oversized = SingleInstance::BuildRequest(SingleInstance::Kind::OpenFile, {});
    oversized[8] = '\x01';
    oversized[10] = '\x01'; // 65537 bytes declared, above the bound
    // Another release of the program: its open request is refused before the payload is looked at.
    QByteArray otherVersion = SingleInstance::BuildRequest(SingleInstance::Kind::OpenFile, Utf16(existing));
    otherVersion[4] = '\x02';
    QByteArray otherProbe = SingleInstance::BuildRequest(SingleInstance::Kind::AreYouMe, {});
    otherProbe[5] = '\x01'; // version 257

    struct Case {
        const char* name;
        QByteArray request;
        qint64 reply;
    };
    using K = SingleInstance::Kind;
    const Case cases[] = {
        {"probe", SingleInstance::BuildRequest(K::AreYouMe, {}), SingleInstance::AreYouMeId()},
        {"open existing", SingleInstance::BuildRequest(K::OpenFile, Utf16(existing)), 1},
        {"open missing", SingleInstance::BuildRequest(K::OpenFile, Utf16(missing)), 0},
        {"no terminator", SingleInstance::BuildRequest(K::OpenFile, Utf16(existing, false)), 0},
        {"embedded zero", SingleInstance::BuildRequest(K::OpenFile, Utf16(existing + QChar(0) + "x")), 0},
        {"relative path", SingleInstance::BuildRequest(K::OpenFile, Utf16("label.qvl")), 0},
        {"odd size", SingleInstance::BuildRequest(K::OpenFile, Utf16(existing) + QByteArray(1, 'a')), 0},
        {"empty payload", SingleInstance::BuildRequest(K::OpenFile, {}), 0},
        {"empty path", SingleInstance::BuildRequest(K::OpenFile, Utf16("")), 0},
        {"bad magic", badMagic, 0},
        {"oversized", oversized, 0},
        {"other version", otherVersion, 0},
        {"probe of another version", otherProbe, 0},
        {"unknown kind", SingleInstance::BuildRequest(static_cast<K>(9), {}), 0},
        {"activate", SingleInstance::BuildRequest(K::Activate, {}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<qint64> reply = SingleInstance::SendRequest(c.request, 5000ms);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(*reply, c.reply);
    }
    EXPECT_EQ(StopChild(), (QStringList{"open " + existing + " 1", "open " + missing + " 0", "activate"}));
}

TEST_F(SingleInstanceChannel, ASecondStartHandsItsFileOverOrOnlyRaisesTheFirst) {
    const QString existing = dir.filePath("handed.qvl");
    QFile(existing).open(QIODevice::WriteOnly);
    ASSERT_NO_FATAL_FAILURE(StartChild());

    SingleInstance second;
    EXPECT_EQ(second.AcquireMutex(), SingleInstance::Role::Secondary);
    EXPECT_TRUE(SingleInstance::HandOver(existing, 2000ms));
    EXPECT_TRUE(SingleInstance::HandOver(std::nullopt, 2000ms));
    EXPECT_EQ(StopChild(), (QStringList{"open " + existing + " 1", "activate", "activate"}));

    // The first instance is gone: nobody answers, and the lock it left is taken over.
    EXPECT_FALSE(SingleInstance::HandOver(existing, 200ms));
    SingleInstance third;
    EXPECT_EQ(third.AcquireMutex(), SingleInstance::Role::Primary);
}

TEST_F(SingleInstanceChannel, ASenderThatGivesUpDuringTheOpenGetsNoReplyAndCrashesNothing) {
    // Opening a handed-over file may show a message box, whose event loop sees the second start give up and
    // disconnect: its socket was deleted there, under the socket's own readyRead, and the running program
    // crashed when the box was closed.
    SingleInstance running;
    ASSERT_EQ(running.AcquireMutex(), SingleInstance::Role::Primary);
    QLocalSocket sender;
    QEventLoop program; // the running program's loop (its main window or a dialog)
    int opened = 0;
    ASSERT_TRUE(running.Listen(
        [&](const QString&) {
            ++opened;
            sender.abort();
            QEventLoop messageBox;
            // The box's loop notices the lost sender (the glib dispatcher of a desktop session does even under
            // the socket's readyRead; the test's dispatcher would wait, so the box's loop closes it).
            QTimer::singleShot(0, &messageBox, [&] {
                for (QLocalSocket* accepted : running.findChildren<QLocalSocket*>())
                    accepted->abort();
            });
            QTimer::singleShot(300, &messageBox, &QEventLoop::quit);
            messageBox.exec();
            QTimer::singleShot(100, &program, &QEventLoop::quit);
            return false;
        },
        {}));
    sender.connectToServer(SingleInstance::SocketPath());
    ASSERT_TRUE(sender.waitForConnected(5000));
    // Accepted before the request comes, so that the request arrives through the socket's readyRead.
    QTimer::singleShot(200, &program, [&] {
        sender.write(SingleInstance::BuildRequest(SingleInstance::Kind::OpenFile, Utf16(dir.filePath("bad.qvl"))));
        sender.flush();
    });
    QTimer::singleShot(10000, &program, &QEventLoop::quit);
    program.exec();
    EXPECT_EQ(opened, 1);
}

TEST(SingleInstancePayload, PathPayloadRoundTrip) {
    const QString path = QStringLiteral("/home/u/Étiquettes/長い名前.qvl");
    const QByteArray payload = SingleInstance::PathPayload(path);
    EXPECT_EQ(payload.size(), (path.size() + 1) * 2);
    EXPECT_EQ(SingleInstance::ParsePathPayload(payload), path);
    const QString longest = "/" + QString(SingleInstance::kMaxPathUnits - 2, 'a');
    EXPECT_EQ(SingleInstance::ParsePathPayload(SingleInstance::PathPayload(longest)), longest);
    EXPECT_FALSE(SingleInstance::ParsePathPayload(SingleInstance::PathPayload(longest + "a")).has_value());
}

} // namespace
