#pragma once
// The client of the server's common service (CommonSvc.asmx): the list of services.

#include "server/services/WebServiceProxy.h"

#include <vector>

namespace eCommon {

struct ServerService {
    int id = 0;
    QString name;
};
struct ServerServices {
    std::vector<ServerService> services;
    int errorCode = 0;
};

class CeCommonT : public WebServiceProxy {
public:
    static constexpr int kTemplateSourceType = 3;

    explicit CeCommonT(QString servicesNamespace = {});

    // Sends the login but no client identity.
    ServerServices CppGetServices(const ServerLogin& login, int sourceType, bool getCompliantOnly) const;
};

} // namespace eCommon
