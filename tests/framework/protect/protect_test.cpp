// Protection of stored secrets: round trip, nothing readable in the stored form, tampering and foreign
// keys fall back to the stored text, and the key file is private to the user.

#include "framework/ui/protect.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives each test a key path in its own temporary directory, handed over through an environment
// variable, so the tests share no key and can run in any order.
class ProtectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no key is written to a bad
        // path.
        ASSERT_TRUE(dir_.isValid());
        UseKey(QStringLiteral("config/QuorviStudio/secret.key"));
    }
    void TearDown() override { qunsetenv("QUORVI_KEY_FILE"); }

    // Only names the path and creates nothing: the parent directories do not exist yet, so the
    // first ProtectText has to make them as well. Calling it again in mid-test switches to another
    // key, which works because the variable is read again on later calls.
    void UseKey(const QString& relative) {
        keyPath_ = dir_.filePath(relative);
        qputenv("QUORVI_KEY_FILE", QFile::encodeName(keyPath_));
    }

    QTemporaryDir dir_;
    QString keyPath_;
};

TEST_F(ProtectTest, RoundTripsTextsOfEveryKind) {
    // A clear text that is itself "QPD1:" must be protected like any other and not be taken for a
    // stored value. The single blank must not be treated as empty.
    for (const QString& clear : {QStringLiteral("s3cret"), QStringLiteral("pässwörd ünïcode €"),
                                 QStringLiteral("QPD1:"), QString(500, QChar(u'x')), QStringLiteral(" ")}) {
        const QString stored = fw::ProtectText(clear);
        EXPECT_TRUE(stored.startsWith(QLatin1String("QPD1:"))) << stored.toStdString();
        EXPECT_EQ(fw::UnprotectText(stored), clear);
    }
}

TEST_F(ProtectTest, StoredFormNeverContainsTheClearTextAndDiffersEachTime) {
    const QString clear = QStringLiteral("hunter2hunter2");
    const QString first = fw::ProtectText(clear);
    const QString second = fw::ProtectText(clear);
    EXPECT_FALSE(first.contains(clear));
    // mid(5) skips the five characters of "QPD1:". Looking into the decoded bytes shows that the
    // text is not merely base64-encoded.
    EXPECT_FALSE(QByteArray::fromBase64(first.mid(5).toLatin1()).contains(clear.toUtf8()));
    EXPECT_NE(first, second); // a fresh nonce every time
}

TEST_F(ProtectTest, EmptyTextStaysEmpty) {
    EXPECT_EQ(fw::ProtectText(QString()), QString());
    EXPECT_EQ(fw::UnprotectText(QString()), QString());
    EXPECT_FALSE(QFile::exists(keyPath_)); // nothing to protect, no key made
}

TEST_F(ProtectTest, ValuesThatDoNotUnprotectAreReturnedUnchanged) {
    const QString stored = fw::ProtectText(QStringLiteral("password"));
    QString flipped = stored;
    // Counts from behind the prefix to the middle of the base64 part: with 45 characters, 5 + 40 /
    // 2 = 25. The last characters would be a poor choice, since padding or unused bits there could
    // leave the decoded bytes as they were.
    const qsizetype middle = 5 + (stored.size() - 5) / 2;
    flipped[middle] = flipped[middle] == u'A' ? u'B' : u'A';
    // Cutting four characters removes one whole base64 group, so the rest still decodes and has to
    // be refused for its content.
    const QString cases[] = {
        QStringLiteral("plain old password"),    // clear text from an older file
        QStringLiteral("QPD1:not base64!!"),     // bad base64
        QStringLiteral("QPD1:AAAA"),             // too short to hold nonce and tag
        stored.left(stored.size() - 4),          // truncated
        flipped,                                 // one byte altered
        QStringLiteral("qpd1:") + stored.mid(5), // the prefix is exact
    };
    for (const QString& value : cases)
        EXPECT_EQ(fw::UnprotectText(value), value) << value.toStdString();
}

TEST_F(ProtectTest, AnotherUsersKeyDoesNotUnprotect) {
    const QString stored = fw::ProtectText(QStringLiteral("password"));
    UseKey(QStringLiteral("other/secret.key"));
    // Without a key at the new path, the check below would only meet a missing key file, not a
    // wrong key.
    ASSERT_FALSE(fw::ProtectText(QStringLiteral("x")).isEmpty()); // creates the other key
    EXPECT_EQ(fw::UnprotectText(stored), stored);
}

TEST_F(ProtectTest, KeyFileIsCreatedOnFirstUseReadableByTheOwnerOnly) {
    ASSERT_FALSE(QFile::exists(keyPath_));
    EXPECT_EQ(fw::UnprotectText(QStringLiteral("QPD1:AAAA")), QStringLiteral("QPD1:AAAA"));
    EXPECT_FALSE(QFile::exists(keyPath_)); // reading never creates a key

    const QString stored = fw::ProtectText(QStringLiteral("password"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyPath_).constData(), &st), 0);
    // The mask leaves the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // The key stays the same across calls: the first value still unprotects.
    fw::ProtectText(QStringLiteral("again"));
    EXPECT_EQ(fw::UnprotectText(stored), QStringLiteral("password"));
}

TEST_F(ProtectTest, LoosenedKeyPermissionsAreTightenedOnUse) {
    fw::ProtectText(QStringLiteral("password"));
    // Makes the existing key readable for group and others; the next ProtectText has to set it
    // back to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(keyPath_).constData(), 0644), 0);
    fw::ProtectText(QStringLiteral("password"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyPath_).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProtectTest, DamagedKeyFileIsKeptAsBadAndReplaced) {
    const QString stored = fw::ProtectText(QStringLiteral("password"));
    {
        QFile key(keyPath_);
        ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Five bytes instead of 32. The scope closes the file, so the damage is on disk before the
        // key is read again.
        key.write("short");
    }
    // The old value is lost with its key and comes back as stored; only values protected after the
    // replacement can be read.
    EXPECT_EQ(fw::UnprotectText(stored), stored);
    const QString fresh = fw::ProtectText(QStringLiteral("new"));
    EXPECT_EQ(fw::UnprotectText(fresh), QStringLiteral("new"));
    EXPECT_TRUE(QFile::exists(keyPath_ + QStringLiteral(".bad")));
    EXPECT_EQ(QFileInfo(keyPath_).size(), 32);
}

TEST_F(ProtectTest, KeyLivesWhereTheEnvironmentSays) {
    EXPECT_EQ(fw::ProtectionKeyPath(), keyPath_);
    qunsetenv("QUORVI_KEY_FILE");
    // Only the end is compared, because the directory in front depends on the user and the
    // machine.
    EXPECT_TRUE(fw::ProtectionKeyPath().endsWith(QLatin1String("/QuorviStudio/secret.key")));
}

} // namespace
