#pragma once
// Protection of secrets stored in the user's files (the server password in the preferences): the text is
// sealed with a random per-user key kept in a file only the user can read, so a copied preferences file
// does not give the password away.

#include <QString>

namespace fw {

// Returns "QPD1:" + base64(nonce + sealed text). An empty text stays empty. When no key can be read or
// created the result is empty: a secret is never stored in clear.
QString ProtectText(const QString& clear);

// The inverse of ProtectText. A value that does not unprotect (no prefix, bad base64, another user's key,
// altered bytes) is returned unchanged, so a clear-text value from an older file still works.
QString UnprotectText(const QString& stored);

// Where the per-user key lives: $QUORVI_KEY_FILE when set, else secret.key in the user's config folder.
QString ProtectionKeyPath();

} // namespace fw
