/*
 * Seals secrets into printable text and opens them again, using libsodium's secretbox with a key
 * kept in a file. ProtectText loads the key, creating it if needed, and returns a prefix plus the
 * Base64 of nonce, authentication tag and ciphertext. UnprotectText takes the same layout apart
 * but does not create or replace a key. LoadKey decides from the outcome of reading the key file
 * whether to use, create or replace it.
 */
#include "framework/ui/protect.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr char kPrefix[] = "QPD1:";
// Five characters: sizeof counts the terminating zero, which is taken off.
constexpr qsizetype kPrefixLength = sizeof(kPrefix) - 1;

// The key in memory, wiped when it goes out of scope.
struct SecretKey {
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes{};
    SecretKey() = default;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    ~SecretKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool SodiumReady() {
    // sodium_init returns 1 when the library was already initialised, so just a negative result is
    // a failure; the static runs it once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool ReadAll(int fd, unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    // The key file holds exactly the key; anything more means it is not ours.
    unsigned char extra = 0;
    ssize_t n;
    do {
        n = ::read(fd, &extra, 1);
    } while (n < 0 && errno == EINTR);
    return n == 0;
}

bool WriteAll(int fd, const unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

enum class ReadResult { ok, missing, unreadable, damaged };

ReadResult ReadKey(const QByteArray& path, SecretKey& key) {
    // O_NOFOLLOW makes a symbolic link at this path fail to open, which comes out as unreadable
    // rather than missing, so no new key is made.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::missing : ReadResult::unreadable;
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::unreadable;
    }
    // Someone loosened the permissions: take them back to owner-only before the key is used again.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) ::fchmod(fd, S_IRUSR | S_IWUSR);
    const bool ok = ReadAll(fd, key.bytes.data(), key.bytes.size());
    ::close(fd);
    return ok ? ReadResult::ok : ReadResult::damaged;
}

bool CreateKey(const QByteArray& path, SecretKey& key) {
    // O_EXCL: two processes starting at once must not each write a different key.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    crypto_secretbox_keygen(key.bytes.data());
    // The umask can take bits from the mode given to open; fchmod sets exactly 0600.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, key.bytes.data(), key.bytes.size());
    ok = (::fsync(fd) == 0) && ok;
    ::close(fd);
    // A partly written file would be read as damaged from then on.
    if (!ok) ::unlink(path.constData());
    return ok;
}

// Reads the user's key, creating it on first use. A damaged key file is kept as "<name>.bad" and replaced,
// so that protecting works again (what it protected could not be read back anyway).
bool LoadKey(SecretKey& key, bool create) {
    if (!SodiumReady()) return false;
    const QString path = ProtectionKeyPath();
    const QByteArray native = QFile::encodeName(path);
    switch (ReadKey(native, key)) {
    case ReadResult::ok:
        return true;
    case ReadResult::missing:
        break;
    // The key in the file may still be intact, so it is neither moved nor replaced.
    case ReadResult::unreadable:
        return false;
    case ReadResult::damaged:
        // A new key could not open text sealed with the old one, so a caller that just reads
        // leaves the file alone.
        if (!create) return false;
        qWarning("The protection key file %s is damaged; it is kept as .bad and replaced", native.constData());
        // QFile::rename does not overwrite, so an earlier .bad file has to go first.
        QFile::remove(path + QStringLiteral(".bad"));
        if (!QFile::rename(path, path + QStringLiteral(".bad"))) return false;
        break;
    }
    if (!create) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (CreateKey(native, key)) return true;
    // Another process may have created it between our read and our create.
    return ReadKey(native, key) == ReadResult::ok;
}

} // namespace

QString ProtectionKeyPath() {
    const QString fromEnv = qEnvironmentVariable("QUORVI_KEY_FILE");
    if (!fromEnv.isEmpty()) return fromEnv;
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) config = QDir::home().filePath(QStringLiteral(".config"));
    return QDir(config).filePath(QStringLiteral("QuorviStudio/secret.key"));
}

QString ProtectText(const QString& clear) {
    if (clear.isEmpty()) return {};
    SecretKey key;
    if (!LoadKey(key, true)) {
        qWarning("No protection key is available; the secret is not stored");
        return {};
    }
    QByteArray plain = clear.toUtf8();
    // A 5-byte text gives 24 nonce + 16 tag + 5 = 45 bytes, which make 60 Base64 characters and 65
    // with the prefix.
    QByteArray sealed(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // Each call needs a fresh nonce, since reusing one under the same key would break the secrecy;
    // equal texts therefore come out different.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), out, key.bytes.data());
    sodium_memzero(plain.data(), size_t(plain.size()));
    return QLatin1String(kPrefix) + QString::fromLatin1(sealed.toBase64());
}

QString UnprotectText(const QString& stored) {
    // Text without the prefix passes through as it is. The failures below also return stored
    // unchanged, so the result then still starts with the prefix.
    if (!stored.startsWith(QLatin1String(kPrefix))) return stored;
    const auto decoded =
        QByteArray::fromBase64Encoding(stored.mid(kPrefixLength).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly 40 bytes stand for an empty text; fewer would make the size of plain negative.
    if (!decoded || decoded.decoded.size() < overhead) return stored;
    SecretKey key;
    if (!LoadKey(key, false)) return stored;
    const auto* in = reinterpret_cast<const unsigned char*>(decoded.decoded.constData());
    QByteArray plain(decoded.decoded.size() - overhead, '\0');
    // The tag check fails when the bytes were altered or sealed under another key, such as one
    // since replaced as damaged.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(decoded.decoded.size()) -
                                       crypto_secretbox_NONCEBYTES,
                                   in, key.bytes.data()) != 0)
        return stored;
    QString clear = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return clear;
}

} // namespace fw
