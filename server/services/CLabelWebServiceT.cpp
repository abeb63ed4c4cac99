/*
 * Fetches the destination language groups from the label service in one SOAP call. The result is
 * handed on as unparsed XML text, which FetchDestinationLayers passes to ParseLayerNames.
 */
#include "server/services/CLabelWebServiceT.h"

namespace LabelWebService {

CLabelWebServiceT::CLabelWebServiceT(QString servicesNamespace)
    : WebServiceProxy(QStringLiteral("http://localhost/OrvaneWorkflow/LabelSvc.asmx"), std::move(servicesNamespace)) {}

DestinationLanguageGroups CLabelWebServiceT::GetDestinationLanguageGroups(const ServerLogin& login,
                                                                          const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("GetDestinationLanguageGroups");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    AddClientIdentity(request, identity);
    const SoapReply reply = Call(operation, request);
    DestinationLanguageGroups out;
    // With an error code the text is left empty, so callers must test errorCode before they parse
    // xml.
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    out.xml = reply.String(u"GetDestinationLanguageGroupsResult");
    return out;
}

} // namespace LabelWebService
