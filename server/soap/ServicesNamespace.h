#pragma once
// The XML namespace of the server's four services, which also prefixes every SOAPAction. It belongs to the
// deployment, so it is a setting: the profile's [Server] entry ServicesNamespace, by default
// kDefaultServicesNamespace (the namespace of tools/orvane_workflow_service.py).

#include <QString>

inline constexpr char16_t kDefaultServicesNamespace[] = u"http://workflow.orvane.invalid/services/";

// The setting, always ending in "/" (one is added when the setting lacks it).
QString ServicesNamespace();
