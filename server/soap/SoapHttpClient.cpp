/*
 * Sends one envelope and collects the answer inside a single call. Post checks the address,
 * prepares the request and runs a local event loop while handlers gather the body and watch its
 * size. When the loop ends, the size flag, the transport error and the HTTP status are judged
 * together, so a partial body is not returned.
 */
#include "server/soap/SoapHttpClient.h"

#include "server/soap/OrvaneWebServicesException.h"
#include "server/soap/SoapReply.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

QByteArray SoapHttpClient::Post(const QUrl& endpoint, const QString& soapAction, const QByteArray& envelope) const {
    const auto fail = [] { return OrvaneWebServices::Exception(OrvaneWebServices::Exception::kClientFailure); };
    const QString scheme = endpoint.scheme().toLower();
    if (!endpoint.isValid() || (scheme != u"http" && scheme != u"https") || endpoint.host().isEmpty()) throw fail();

    QNetworkAccessManager network;
    // A redirect then finishes as an ordinary reply with its own 3xx status and fails the test for
    // 200 below; the envelope is not sent on to another address.
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("Accept", "text/xml");
    // SOAP 1.1 gives the action as a quoted string, so the quotes belong to the header's value.
    request.setRawHeader("SOAPAction", '"' + soapAction.toUtf8() + '"');
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The timer starts again whenever bytes move, so a slow but steady reply may take longer in
    // total than timeoutMs_.
    request.setTransferTimeout(timeoutMs_);

    QNetworkReply* reply = network.post(request, envelope);
    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    const auto refuseWhenTooLarge = [&](qint64 size) {
        if (size > SoapReply::kMaxReplyBytes && !tooLarge) {
            // Set before abort(), which emits finished and so ends the loop.
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared length over the limit stops the call early; a reply without one is measured
        // as it arrives.
        if (length.isValid()) refuseWhenTooLarge(length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (tooLarge) return;
        body += reply->readAll();
        refuseWhenTooLarge(body.size());
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished emits no further signal, and the loop would wait for ever.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!tooLarge) body += reply->readAll();
    // Without an HTTP answer the attribute is invalid and toInt() gives 0, which counts as failed.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool failed = tooLarge || reply->error() != QNetworkReply::NoError || status != 200;
    reply->deleteLater();
    if (failed) throw fail();
    return body;
}
