#include "server/services/ServerLogin.h"

#include <QUuid>

namespace {

// One token per process run: the server sees the calls of one session as belonging together.
const QString& ProcessClientToken() {
    static const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

} // namespace

ServerClientIdentity ServerClientIdentity::Current() {
    return {ProcessClientToken(), QStringLiteral("QuorviStudio"), QStringLiteral("LabelDesigner")};
}

ServerClientIdentity ServerClientIdentity::TokenOnly() {
    return {ProcessClientToken(), QStringLiteral(""), QStringLiteral("")};
}

QString EncodeServerPassword(const QString& password) {
    return QString::fromLatin1(password.toUtf8().toBase64());
}
