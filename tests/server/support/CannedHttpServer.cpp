#include "tests/server/support/CannedHttpServer.h"

#include <QTcpSocket>

CannedHttpServer::CannedHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0) return;
                qsizetype length = 0;
                for (const QByteArray& line : buffer->left(headerEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
                if (buffer->size() < headerEnd + 4 + length) return;
                requests_.push_back(*buffer);
                buffer->clear();
                Serve(socket, requests_.back());
            });
        }
    });
}

QByteArray CannedHttpServer::OkResponse(const QByteArray& envelope) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(envelope.size()) + "\r\nConnection: close\r\n\r\n" + envelope;
}

QUrl CannedHttpServer::BaseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/workflow/").arg(server_.serverPort()));
}

void CannedHttpServer::Serve(QTcpSocket* socket, const QByteArray& request) {
    QByteArray response = response_;
    const QByteArray head = request.left(request.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith("soapaction:"))
            for (const auto& [operation, answer] : byOperation_)
                if (line.trimmed().endsWith(operation + '"')) response = answer;
    if (response.isEmpty()) return;
    socket->write(response);
    socket->disconnectFromHost();
}
