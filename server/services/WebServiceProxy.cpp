/*
 * Builds and sends the SOAP calls of the service clients derived from it. A client starts a
 * request, adds the login, its own fields and, where needed, the identity, then hands it to Call,
 * which posts it and parses the answer.
 */
#include "server/services/WebServiceProxy.h"

#include "server/soap/ServiceEndpoint.h"
#include "server/soap/ServicesNamespace.h"

// endpoint_ is built from the member because the parameter has been moved from by then, so
// defaultEndpoint_ must stay declared first.
WebServiceProxy::WebServiceProxy(QString defaultEndpoint, QString servicesNamespace)
    : defaultEndpoint_(std::move(defaultEndpoint)),
      namespace_(servicesNamespace.isEmpty() ? ServicesNamespace() : std::move(servicesNamespace)),
      endpoint_(defaultEndpoint_) {}

void WebServiceProxy::SetServiceUrl(const QString& baseAddress) {
    // Starts from the default endpoint each time, so repeated calls replace the address instead of
    // extending it.
    endpoint_ = ServiceEndpoint(defaultEndpoint_, baseAddress);
}

SoapReply WebServiceProxy::Call(const QString& operation, const SoapEnvelopeWriter& request) const {
    return SoapReply::Read(http_.Post(endpoint_, namespace_ + operation, request.Finish()), operation);
}

void WebServiceProxy::AddLogin(SoapEnvelopeWriter& request, const ServerLogin& login) {
    request.AddString(u"username", login.userName);
    request.AddString(u"password", EncodeServerPassword(login.password));
    request.AddInt(u"groupTypeId", login.groupTypeId);
}

void WebServiceProxy::AddClientIdentity(SoapEnvelopeWriter& request, const ServerClientIdentity& identity) {
    request.AddString(u"clientToken", identity.clientToken);
    request.AddString(u"licensedApplicationId", identity.applicationId);
    request.AddString(u"licensedApplicationModuleId", identity.applicationModuleId);
}
