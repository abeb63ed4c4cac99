#include "server/layers/ServerLayerNames.h"

#include "server/services/CLabelWebServiceT.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

#include <QXmlStreamReader>

void FetchDestinationLayers(QStringList& names, const QString& baseAddress, const QString& servicesNamespace) {
    names.clear();
    LabelWebService::CLabelWebServiceT service(servicesNamespace);
    service.SetServiceUrl(baseAddress.isEmpty() ? ServerBaseAddress() : baseAddress);
    // The layer names need no login: an empty one with group type 1 and only the client token.
    const ServerLogin anonymous{QString(), QString(), 1};
    const auto reply = service.GetDestinationLanguageGroups(anonymous, ServerClientIdentity::TokenOnly());
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    if (!ParseLayerNames(reply.xml, names))
        throw OrvaneWebServices::Exception(OrvaneWebServices::Exception::kClientFailure);
}

bool ParseLayerNames(const QString& xml, QStringList& names) {
    names.clear();
    // The text is a fragment: it gets the declaration in front, so one of its own makes it fail.
    QXmlStreamReader reader(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false; // no DTDs, no entities of its own
        case QXmlStreamReader::StartElement:
            if (reader.name() == u"Layer") {
                if (!reader.attributes().hasAttribute(QStringLiteral("name"))) return false;
                names << reader.attributes().value(QStringLiteral("name")).toString();
            }
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}
