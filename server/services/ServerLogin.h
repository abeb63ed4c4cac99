#pragma once
// What goes with a request: the login (the password in clear only in memory, encoded when the request is
// written) and the opaque client identity of the database library.

#include <QString>
#include <optional>

struct ServerLogin {
    QString userName;
    QString password;
    int groupTypeId = -1;
};

struct ServerClientIdentity {
    QString clientToken;
    std::optional<QString> applicationId;       // null goes out as a nil string
    std::optional<QString> applicationModuleId; // null goes out as a nil string

    // The identity of this program for the current process.
    static ServerClientIdentity Current();
    // Only the client token, the application ids empty (the layer-name request).
    static ServerClientIdentity TokenOnly();
};

// The form in which the password travels: Base64 of its UTF-8 bytes, so that the clear text never appears
// in a request (the transport's encryption, HTTPS, is what protects it).
QString EncodeServerPassword(const QString& password);
