#pragma once
// What the four service clients share: the endpoint (the default one until SetServiceUrl points the
// client at the server), the services' namespace and one synchronous exchange per call.

#include "server/services/ServerLogin.h"
#include "server/soap/SoapEnvelopeWriter.h"
#include "server/soap/SoapHttpClient.h"
#include "server/soap/SoapReply.h"

#include <QUrl>

class WebServiceProxy {
public:
    // Points the client at baseAddress (ServiceEndpoint). Throws -1 when the default endpoint is unusable.
    void SetServiceUrl(const QString& baseAddress);
    QUrl Endpoint() const { return endpoint_; }
    const QString& Namespace() const { return namespace_; }
    SoapHttpClient& Http() { return http_; }

protected:
    // defaultEndpoint ends in the service file; an empty namespace means the ServicesNamespace setting.
    WebServiceProxy(QString defaultEndpoint, QString servicesNamespace);

    SoapEnvelopeWriter Request(const QString& operation) const { return SoapEnvelopeWriter(namespace_, operation); }
    // Sends the request and reads the reply of the operation; a failed exchange throws -1.
    SoapReply Call(const QString& operation, const SoapEnvelopeWriter& request) const;

    static void AddLogin(SoapEnvelopeWriter& request, const ServerLogin& login);
    static void AddClientIdentity(SoapEnvelopeWriter& request, const ServerClientIdentity& identity);

private:
    QString defaultEndpoint_;
    QString namespace_;
    QUrl endpoint_;
    SoapHttpClient http_;
};
