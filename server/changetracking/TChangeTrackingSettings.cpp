#include "server/changetracking/TChangeTrackingSettings.h"

#include "server/services/CChangeTrackingWebServiceT.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

TChangeTrackingSettings TChangeTrackingSettings::Load() {
    ChangeTrackingWebService::CChangeTrackingWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    // The settings go with the label's own connection; a label without one (no group type) asks with the
    // preferences' login rather than with an empty one the server would refuse.
    const auto reply = service.CppGetTemplateSettings(DownloadServerLogin(), ServerClientIdentity::Current());
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    TChangeTrackingSettings settings;
    for (const auto& [name, value] : reply.settings)
        settings.SetValue(name, value);
    return settings;
}

void TChangeTrackingSettings::SetValue(const QString& name, const QString& value) {
    const auto is = [&name](const char* known) { return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; };
    if (is("TrackingConfiguration"))
        trackingConfiguration_ = value;
    else if (is("ChangeOrderPrefix"))
        changeOrderPrefix_ = value;
    else if (is("ChangeOrderSuffix"))
        changeOrderSuffix_ = value;
    else if (is("ChangeOrderDescriptionIsRequired"))
        changeOrderDescriptionRequired_ = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void TChangeTrackingSettings::DecorateChangeOrderNumber(QString& number) const {
    number = changeOrderPrefix_ + number + changeOrderSuffix_;
}
