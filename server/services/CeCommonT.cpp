/*
 * Asks the server for its services in one SOAP exchange and turns the reply's two parallel arrays
 * into a list of id and name pairs.
 */
#include "server/services/CeCommonT.h"

#include <algorithm>

namespace eCommon {

CeCommonT::CeCommonT(QString servicesNamespace)
    : WebServiceProxy(QStringLiteral("http://localhost/OrvaneWorkflow/CommonSvc.asmx"), std::move(servicesNamespace)) {}

ServerServices CeCommonT::CppGetServices(const ServerLogin& login, int sourceType, bool getCompliantOnly) const {
    const QString operation = QStringLiteral("CppGetServices");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    request.AddInt(u"sourceType", sourceType);
    request.AddBool(u"getCompliantOnly", getCompliantOnly);
    const SoapReply reply = Call(operation, request);
    ServerServices out;
    // Checked before the arrays are read, so a refused call returns its code with an empty list.
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    const auto ids = reply.IntArray(u"Ids");
    const auto names = reply.StringArray(u"Names");
    // Three ids and two names give two services; the unmatched id is dropped.
    for (size_t i = 0; i < std::min(ids.size(), names.size()); ++i)
        out.services.push_back({ids[i], names[i]});
    return out;
}

} // namespace eCommon
