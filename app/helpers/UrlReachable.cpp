/*
 * Tests a web address by sending one GET and waiting for the reply in a local event loop; the
 * asynchronous form runs the same function on another thread.
 */
#include "app/helpers/UrlReachable.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

bool IsUrlReachable(const QString& url, int timeoutMs) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Malformed addresses, missing hosts and other schemes return here, before any network
    // traffic.
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"http" && scheme != u"https")) return false;

    // A manager of this thread's own: the check may run on any thread, each with its own event loop.
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Orvane"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit); // also bounds a server that answers slowly
    // If the reply had already finished, its signal would be gone and the loop would run on until
    // the timer.
    if (!reply->isFinished()) loop.exec();
    const bool answered = reply->isFinished() && reply->error() == QNetworkReply::NoError &&
                          reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    // After a timeout the transfer is still running and is ended here, while the manager and the
    // loop it signals still exist.
    reply->abort();
    delete reply;
    return answered;
}

std::future<bool> IsUrlReachableAsync(const QString& url, int timeoutMs) {
    // The lambda copies the address for the new thread. A future from std::async waits in its
    // destructor, so dropping it early blocks the caller until the check ends.
    return std::async(std::launch::async, [url, timeoutMs] { return IsUrlReachable(url, timeoutMs); });
}
