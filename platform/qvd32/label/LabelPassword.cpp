/*
 * Turns typed passwords into salted hash strings and checks typed text against them. ToStored
 * draws a salt and stores it beside the digest; Matches takes that salt back out and repeats the
 * same hash on the typed text. Both rely on Split to decide what counts as a stored form.
 */
#include "qvd32/label/LabelPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace LabelPassword {

namespace {
const QString kPrefix = QStringLiteral("\x01qvpw1$");
constexpr int kSaltBytes = 16;

QByteArray Digest(const QByteArray& salt, const QString& text) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(text.toCaseFolded().toUtf8());
    return hash.result();
}

// The decoded lengths are checked as well as the prefix, so a text that merely starts with the
// prefix is still refused. The outputs may already be overwritten when this returns false.
bool Split(const QString& stored, QByteArray& salt, QByteArray& digest) {
    if (!stored.startsWith(kPrefix)) return false;
    const QStringList parts = stored.mid(kPrefix.size()).split(u'$');
    if (parts.size() != 2) return false;
    salt = QByteArray::fromBase64(parts[0].toLatin1());
    digest = QByteArray::fromBase64(parts[1].toLatin1());
    return salt.size() == kSaltBytes && digest.size() == 32;
}
} // namespace

bool IsStoredForm(const QString& text) {
    QByteArray salt, digest;
    return Split(text, salt, digest);
}

QString ToStored(const QString& text) {
    if (text.isEmpty() || IsStoredForm(text)) return text;
    QByteArray salt(kSaltBytes, '\0');
    // fillRange counts 32-bit words, so 16 salt bytes are 4 words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return kPrefix + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(Digest(salt, text).toBase64());
}

bool Matches(const QString& stored, const QString& typed) {
    if (stored.isEmpty()) return typed.isEmpty();
    QByteArray salt, digest;
    if (!Split(stored, salt, digest)) return false;
    const QByteArray typedDigest = Digest(salt, typed);
    // Constant-time comparison.
    unsigned char diff = 0;
    // Split has made sure of 32 stored bytes and SHA-256 always yields 32, so one index fits both
    // arrays.
    for (int i = 0; i < digest.size(); ++i)
        diff |= quint8(digest[i]) ^ quint8(typedDigest[i]);
    return diff == 0;
}

} // namespace LabelPassword
