#pragma once
// Editing and printing passwords of a label are kept only as salted SHA-256 hashes of the case-folded
// text, so a label file never holds them readable and the comparison stays case-insensitive.
// A stored form is "\x01qvpw1$<salt base64>$<hash base64>"; the empty string means "no password".

#include <QString>

namespace LabelPassword {

// The stored form of a typed password: empty stays empty, a stored form stays as it is, anything else
// is hashed with a fresh random salt.
QString ToStored(const QString& text);
bool IsStoredForm(const QString& text);
// True when typed matches the stored form (case-insensitive), or when no password is set and typed is
// empty.
bool Matches(const QString& stored, const QString& typed);

} // namespace LabelPassword
