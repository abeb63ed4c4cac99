#pragma once
// Where a service's requests go: the configured base address followed by the service file of the proxy's
// default endpoint. Nothing else of the default endpoint (scheme, host, port, folder) reaches a request.

#include <QString>
#include <QUrl>

// The text from the path's last "/" to its end, the "/" included; the whole path when it has none.
QString GetUrlLastSegment(const QString& path);

// baseAddress with one final "/" removed, followed by the service part of defaultEndpoint. Throws
// OrvaneWebServices::Exception(-1) when defaultEndpoint cannot be parsed.
QUrl ServiceEndpoint(const QString& defaultEndpoint, const QString& baseAddress);
