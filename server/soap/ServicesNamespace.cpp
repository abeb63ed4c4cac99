/*
 * Reads the services' namespace from the profile; a blank entry counts as missing and gives the
 * default.
 */
#include "server/soap/ServicesNamespace.h"

#include "framework/ui/profile.h"

QString ServicesNamespace() {
    QString ns = fw::Profile().GetString(u"Server", u"ServicesNamespace", kDefaultServicesNamespace).trimmed();
    if (ns.isEmpty()) ns = QString::fromUtf16(kDefaultServicesNamespace);
    if (!ns.endsWith(u'/')) ns += u'/';
    return ns;
}
