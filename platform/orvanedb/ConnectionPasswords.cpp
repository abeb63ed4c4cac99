#include "orvanedb/ConnectionPasswords.h"

#include "framework/ui/profile.h"
#include "framework/ui/protect.h"
#include "qvd32/label/TDataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// A sane file is a few kilobytes; a huge one is not read (and not grown further).
constexpr qint64 kMaxPasswordFileBytes = 1 << 20;

QString PasswordIn(const QString& connectionString) {
    bool found = false;
    const QString password = TDataSource::GetConnectionValue(connectionString, QStringLiteral("Password"), &found);
    return found ? password : TDataSource::GetConnectionValue(connectionString, QStringLiteral("PWD"));
}

// The same connection with or without its password gives the same key.
QString KeyOf(const QString& connectionString) {
    return TDataSource::WithoutSecrets(connectionString).trimmed();
}

// The stored passwords; *damaged tells a file that is there but cannot be read as the store.
QJsonObject ReadPasswords(bool* damaged = nullptr) {
    if (damaged) *damaged = false;
    QFile file(ConnectionPasswords::FilePath());
    if (!file.exists()) return {};
    if (file.size() > kMaxPasswordFileBytes || !file.open(QIODevice::ReadOnly)) {
        if (damaged) *damaged = true;
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (damaged) *damaged = error.error != QJsonParseError::NoError || !document.isObject();
    return document.object();
}

// A value inside braces keeps a ';' or a brace of the password.
QString PasswordPart(const QString& password) {
    QString braced = password;
    braced.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QStringLiteral("Password={") + braced + u'}';
}

} // namespace

QString ConnectionPasswords::FilePath() {
    const QString folder = QFileInfo(fw::Profile().FilePath()).absolutePath();
    return QDir(folder).filePath(QStringLiteral("ConnectionPasswords.json"));
}

QString ConnectionPasswords::Complete(const QString& connectionString) {
    if (!PasswordIn(connectionString).isEmpty()) return connectionString;
    const QString sealed = ReadPasswords().value(KeyOf(connectionString)).toString();
    if (sealed.isEmpty()) return connectionString;
    const QString password = fw::UnprotectText(sealed);
    // A value that does not unseal (another user's key, altered bytes) is no password.
    if (password == sealed || password.isEmpty()) return connectionString;
    QString completed = TDataSource::WithoutSecrets(connectionString);
    if (!completed.isEmpty() && !completed.endsWith(u';')) completed += u';';
    return completed + PasswordPart(password);
}

bool ConnectionPasswords::Remember(const QString& connectionString) {
    const QString password = PasswordIn(connectionString);
    if (password.isEmpty()) return false;
    bool damaged = false;
    QJsonObject passwords = ReadPasswords(&damaged);
    // A damaged store is set aside, not overwritten unseen.
    if (damaged) {
        QFile::remove(FilePath() + QStringLiteral(".bad"));
        QFile::rename(FilePath(), FilePath() + QStringLiteral(".bad"));
    }
    const QString key = KeyOf(connectionString);
    // Kept already: the file is not written again (a new seal differs every time).
    if (const QString kept = passwords.value(key).toString(); !kept.isEmpty() && fw::UnprotectText(kept) == password)
        return true;
    const QString sealed = fw::ProtectText(password);
    if (sealed.isEmpty()) return false;
    passwords.insert(key, sealed);
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(passwords).toJson(QJsonDocument::Indented));
    return file.commit();
}
