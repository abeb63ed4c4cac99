// The online test against a real local HTTP server: only a 200 answer counts, within the timeout, and the
// check runs off the calling thread while that thread keeps serving events.

#include "app/helpers/UrlReachable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Answers GET /ok with 200, /moved with a redirection, /slow never, anything else with 404.
class ReachableTestServer : public QTcpServer {
public:
    ReachableTestServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray head = socket->peek(4096);
                    if (!head.contains("\r\n\r\n")) return;
                    const QByteArray path = head.split(' ').value(1);
                    if (path == "/slow") return;
                    QByteArray status = "404 Not Found";
                    QByteArray extra;
                    if (path == "/ok") status = "200 OK";
                    if (path == "/moved") {
                        status = "302 Found";
                        extra = "Location: /ok\r\n";
                    }
                    socket->write("HTTP/1.1 " + status + "\r\n" + extra +
                                  "Content-Length: 2\r\nConnection: close\r\n\r\nhi");
                    socket->disconnectFromHost();
                });
            }
        });
    }
};

bool WaitForReachable(std::future<bool> answer) {
    // The server lives on this thread: it must keep turning while the check waits for it.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return answer.get();
}

TEST(UrlReachable, OnlyAnHttpAnswerOfStatus200IsReachable) {
    ReachableTestServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    const std::pair<QString, bool> cases[] = {
        {base + QStringLiteral("/ok"), true},
        {base + QStringLiteral("/moved"), false},
        {base + QStringLiteral("/missing"), false},
        {QStringLiteral("ftp://127.0.0.1:%1/ok").arg(server.serverPort()), false},
        {QStringLiteral("not an address"), false},
    };
    for (const auto& [url, reachable] : cases)
        EXPECT_EQ(WaitForReachable(IsUrlReachableAsync(url, 5000)), reachable) << url.toStdString();
}

TEST(UrlReachable, AServerThatNeverAnswersIsUnreachableAfterTheTimeout) {
    ReachableTestServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(WaitForReachable(
        IsUrlReachableAsync(QStringLiteral("http://127.0.0.1:%1/slow").arg(server.serverPort()), 300)));
    EXPECT_LT(clock.elapsed(), 3000);
}

} // namespace
