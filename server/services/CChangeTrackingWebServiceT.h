#pragma once
// The client of the server's change-tracking service (ChangeTrackingWebService.asmx): whether templates
// need change orders, the template settings and the captions of the change-order fields.

#include "server/services/WebServiceProxy.h"

#include <utility>
#include <vector>

namespace ChangeTrackingWebService {

struct TemplateSettings {
    std::vector<std::pair<QString, QString>> settings; // name, value in the server's order
    int errorCode = 0;
};

struct ChangeOrderFieldNames {
    QString chgOrderNumberFieldName;
    QString chgOrderDescriptionFieldName;
    int errorCode = 0;
};

class CChangeTrackingWebServiceT : public WebServiceProxy {
public:
    explicit CChangeTrackingWebServiceT(QString servicesNamespace = {});

    TemplateSettings CppGetTemplateSettings(const ServerLogin& login, const ServerClientIdentity& identity) const;
    // These two send an empty operation element; the first one's reply has no errorCode.
    bool TemplateChangeOrderIsEnabled() const;
    ChangeOrderFieldNames GetChgOrderNumberAndDescriptionFieldNames() const;
};

} // namespace ChangeTrackingWebService
