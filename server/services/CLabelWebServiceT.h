#pragma once
// The client of the server's label service (LabelSvc.asmx): the destination language groups, which the
// program uses as layer names.

#include "server/services/WebServiceProxy.h"

namespace LabelWebService {

struct DestinationLanguageGroups {
    QString xml; // an XML fragment of Layer elements
    int errorCode = 0;
};

class CLabelWebServiceT : public WebServiceProxy {
public:
    explicit CLabelWebServiceT(QString servicesNamespace = {});

    DestinationLanguageGroups GetDestinationLanguageGroups(const ServerLogin& login,
                                                           const ServerClientIdentity& identity) const;
};

} // namespace LabelWebService
