/*
 * Asks the change-tracking service over SOAP and turns its replies into plain structs. Each method
 * builds a request named after the operation, sends it through the base class's Call and picks the
 * reply's elements by name. The template settings need a login and the client identity; the other
 * two questions are sent without either.
 */
#include "server/services/CChangeTrackingWebServiceT.h"

#include <algorithm>

namespace ChangeTrackingWebService {

// The localhost address is a default; callers set the server's address with SetServiceUrl before
// the first call.
CChangeTrackingWebServiceT::CChangeTrackingWebServiceT(QString servicesNamespace)
    : WebServiceProxy(QStringLiteral("http://localhost/OrvaneWorkflow/ChangeTrackingWebService.asmx"),
                      std::move(servicesNamespace)) {}

TemplateSettings CChangeTrackingWebServiceT::CppGetTemplateSettings(const ServerLogin& login,
                                                                    const ServerClientIdentity& identity) const {
    const QString operation = QStringLiteral("CppGetTemplateSettings");
    SoapEnvelopeWriter request = Request(operation);
    AddLogin(request, login);
    AddClientIdentity(request, identity);
    const SoapReply reply = Call(operation, request);
    TemplateSettings out;
    // On an error code the settings stay empty and the caller decides what to do; nothing is
    // thrown for it here.
    if ((out.errorCode = reply.Int(u"errorCode")) != 0) return out;
    const auto names = reply.StringArray(u"settingNames");
    const auto values = reply.StringArray(u"settingValues");
    // Names and values come as two arrays paired by position. The shorter one sets the length:
    // three names and two values give two pairs.
    for (size_t i = 0; i < std::min(names.size(), values.size()); ++i)
        out.settings.emplace_back(names[i], values[i]);
    return out;
}

bool CChangeTrackingWebServiceT::TemplateChangeOrderIsEnabled() const {
    const QString operation = QStringLiteral("TemplateChangeOrderIsEnabled");
    // The answer is the operation's own result element, so a refusal by code cannot be told from
    // it.
    return Call(operation, Request(operation)).Bool(u"TemplateChangeOrderIsEnabledResult");
}

ChangeOrderFieldNames CChangeTrackingWebServiceT::GetChgOrderNumberAndDescriptionFieldNames() const {
    const QString operation = QStringLiteral("GetChgOrderNumberAndDescriptionFieldNames");
    const SoapReply reply = Call(operation, Request(operation));
    ChangeOrderFieldNames out;
    // The caller does not look at the code; a missing one counts as 0.
    out.errorCode = reply.Has(u"errorCode") ? reply.Int(u"errorCode") : 0;
    out.chgOrderNumberFieldName = reply.String(u"chgOrderNumberFieldName");
    out.chgOrderDescriptionFieldName = reply.String(u"chgOrderDescriptionFieldName");
    return out;
}

} // namespace ChangeTrackingWebService
