/*
 * Joins a configured base address to the service file name taken from a default endpoint.
 */
#include "server/soap/ServiceEndpoint.h"

#include "server/soap/OrvaneWebServicesException.h"

QString GetUrlLastSegment(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash);
}

QUrl ServiceEndpoint(const QString& defaultEndpoint, const QString& baseAddress) {
    const QUrl parsed(defaultEndpoint, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.path().isEmpty())
        throw OrvaneWebServices::Exception(OrvaneWebServices::Exception::kClientFailure);
    // Trimmed first, so a trailing space cannot hide the slash. The segment brings its own:
    // "server/app/" and "/CommonSvc.asmx" join with one slash.
    QString base = baseAddress.trimmed();
    if (base.endsWith(u'/')) base.chop(1);
    return QUrl(base + GetUrlLastSegment(parsed.path()), QUrl::TolerantMode);
}
