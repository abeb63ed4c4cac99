#pragma once
// One SOAP 1.1 exchange over HTTP or HTTPS: POSTs an envelope and hands back the reply's bytes. The call is
// synchronous (a local event loop that takes no user input); HTTP status other than 200, a transport
// failure, a redirect, a reply over SoapReply::kMaxReplyBytes and a time-out throw
// OrvaneWebServices::Exception(-1).

#include <QByteArray>
#include <QString>
#include <QUrl>

class SoapHttpClient {
public:
    // The time the server may stay silent before the call gives up.
    static constexpr int kDefaultTimeoutMs = 10000;

    QByteArray Post(const QUrl& endpoint, const QString& soapAction, const QByteArray& envelope) const;

    // Tests shorten it to try a silent server quickly.
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }
    int TimeoutMs() const { return timeoutMs_; }

private:
    int timeoutMs_ = kDefaultTimeoutMs;
};
