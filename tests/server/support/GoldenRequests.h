#pragma once
// Every operation the program calls, with fixed inputs, and the canonical form in which a request is kept
// beside the tests (data/golden/<operation>.http).

#include "server/services/ServerLogin.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

struct GoldenOperation {
    QString operation;
    QString serviceFile;
    // Makes the call against the server at baseAddress; the call's outcome does not matter here.
    std::function<void(const QString& baseAddress, const QString& servicesNamespace)> call;
};

const std::vector<GoldenOperation>& GoldenOperations();
ServerLogin GoldenLogin();
ServerClientIdentity GoldenIdentity();

// The request line, the headers the client sets (in a fixed order, Host left out for its port), a blank line
// and the body, exactly as sent.
QByteArray CanonicalRequest(const QByteArray& raw);
QString GoldenPath(const QString& operation);
// The body of a stored request.
QByteArray GoldenBody(const QByteArray& canonical);
QByteArray GoldenHeader(const QByteArray& canonical, const QByteArray& name);
