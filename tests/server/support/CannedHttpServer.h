#pragma once
// An HTTP server on 127.0.0.1 that answers every request with the bytes a test gives it (or stays silent)
// and keeps each request exactly as it arrived, for the client's error paths and its golden requests.

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>
#include <map>
#include <vector>

class CannedHttpServer : public QObject {
public:
    CannedHttpServer();

    // The whole response (status line, headers, body); empty: accept the request and never answer.
    void SetResponse(QByteArray response) { response_ = std::move(response); }
    // The response to the requests of one operation (the SOAPAction ends in it); others get SetResponse's.
    void SetResponseFor(const QByteArray& operation, QByteArray response) {
        byOperation_[operation] = std::move(response);
    }
    // A 200 response with a Content-Length for the given envelope.
    static QByteArray OkResponse(const QByteArray& envelope);

    QUrl BaseUrl() const;
    const std::vector<QByteArray>& Requests() const { return requests_; }

private:
    void Serve(QTcpSocket* socket, const QByteArray& request);

    QTcpServer server_;
    QByteArray response_;
    std::map<QByteArray, QByteArray> byOperation_;
    std::vector<QByteArray> requests_;
};
