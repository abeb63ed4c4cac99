// The read-only registry stand-in: key paths opened level by level, raw value bytes and types.

#include "framework/core/registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace fw::reg;

// The registry source is process-wide: an override path and an environment variable. TearDown
// clears both, before dir_ is destroyed, so that a later test does not look for a file that is
// gone.
class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override {
        OverrideForTests({});
        qunsetenv("QUORVI_REGISTRY");
    }

    // Writes an INI file and makes it the registry.
    QString Use(const QByteArray& content) {
        const QString path = dir_.filePath(QStringLiteral("registry.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // QFile buffers its writes, so the file is closed before the registry is pointed at it.
        file.close();
        OverrideForTests(path);
        return path;
    }

    QTemporaryDir dir_;
};

// The C++ escapes lie on top of the file's own: \\\"7\\\" here is \"7\" in the file and "7" once
// read. The text also mixes line endings, long and short hive names, a hex value continued on a
// second line and one value that cannot be parsed.
const QByteArray kInstallation = "Windows Registry Editor Version 5.00\n"
                                 "; the staged installation\n"
                                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7]\r\n"
                                 "\"InstallRoot\"=\"/opt/quorvi \\\"7\\\" \\\\ x\"\r\n"
                                 "\"Language\"=hex:09,04\n"
                                 "\"Count\"=dword:00000409\n"
                                 "\"Long\"=hex:01,02,\\\n"
                                 "  03,04\n"
                                 "\"Multi\"=hex(7):41,00,00,00\n"
                                 "@=\"default\"\n"
                                 "\"Broken\"=hex:zz\n"
                                 "\n"
                                 "[hkcu\\Software\\Other]\n"
                                 "\"Name\"=\"Ärger\"\n";

TEST_F(RegistryTest, OpensOneLevelAtATimeWithoutRegardToCase) {
    Use(kInstallation);
    auto software = Key::Open(Hive::LocalMachine, u"software");
    ASSERT_TRUE(software);
    auto company = software->OpenSub(u"zrw");
    ASSERT_TRUE(company);
    auto product = company->OpenSub(u"QUORVISTUDIO");
    ASSERT_TRUE(product);
    auto version = product->OpenSub(u"7.1.0.7");
    ASSERT_TRUE(version);
    EXPECT_TRUE(version->Query(u"installroot"));

    EXPECT_FALSE(product->OpenSub(u"7.1.0.8"));
    EXPECT_FALSE(company->OpenSub(u"Quorvi")); // a prefix of a key name is not the key
    // The path exists under LocalMachine only; a hive does not see the keys of another.
    EXPECT_FALSE(Key::Open(Hive::CurrentUser, u"SOFTWARE\\ZRW"));
    EXPECT_FALSE(Key::Open(Hive::ClassesRoot, u"SOFTWARE"));
    EXPECT_TRUE(Key::Open(Hive::CurrentUser, u"Software\\other")); // short hive names in sections
}

TEST_F(RegistryTest, ValuesKeepTheirBytesAndType) {
    Use(kInstallation);
    auto key = Key::Open(Hive::LocalMachine, u"SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7");
    ASSERT_TRUE(key);

    auto root = key->Query(u"InstallRoot");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->type, REG_SZ);
    const QString expected = QStringLiteral("/opt/quorvi \"7\" \\ x");
    // The text has 19 characters, so with its terminator it takes (19 + 1) * 2 = 40 bytes.
    EXPECT_EQ(root->bytes.size(), (expected.size() + 1) * 2); // UTF-16LE with its terminator
    EXPECT_EQ(Key::QueryString(*root), expected);

    auto language = key->Query(u"Language");
    ASSERT_TRUE(language);
    EXPECT_EQ(language->type, REG_BINARY);
    EXPECT_EQ(language->bytes, QByteArray("\x09\x04", 2));

    auto count = key->Query(u"Count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->type, REG_DWORD);
    // The dword 00000409 is held with its low byte first: 09 04 00 00.
    EXPECT_EQ(count->bytes, QByteArray("\x09\x04\x00\x00", 4));

    // The backslash at the end of the line joins both halves into one value of four bytes.
    EXPECT_EQ(key->Query(u"Long")->bytes, QByteArray("\x01\x02\x03\x04", 4));
    // The number in the brackets of hex(7) becomes the type as it stands.
    EXPECT_EQ(key->Query(u"Multi")->type, 7u);
    EXPECT_EQ(Key::QueryString(*key->Query(u"")), QStringLiteral("default"));
    // A value with unreadable data counts as missing and does not spoil the others in its section.
    EXPECT_FALSE(key->Query(u"Broken"));
    EXPECT_FALSE(key->Query(u"Missing"));

    auto other = Key::Open(Hive::CurrentUser, u"Software\\Other");
    EXPECT_EQ(Key::QueryString(*other->Query(u"Name")), QStringLiteral("Ärger"));
}

TEST_F(RegistryTest, QueryStringStopsAtNulOrTheEndOfTheData) {
    // The eight bytes are the units 'a', 'b', NUL and 'c', so reading stops before 'c'. The length
    // must be given because of the NUL bytes inside.
    EXPECT_EQ(Key::QueryString({REG_SZ, QByteArray("a\0b\0\0\0c\0", 8)}), QStringLiteral("ab"));
    EXPECT_EQ(Key::QueryString({REG_BINARY, QByteArray("x\0y", 3)}), QStringLiteral("x")); // odd byte dropped
    // The type plays no part: the two binary bytes 09 04 are read as one UTF-16LE unit, 0x0409.
    EXPECT_EQ(Key::QueryString({REG_BINARY, QByteArray("\x09\x04", 2)}), QString(QChar(0x0409)));
    EXPECT_EQ(Key::QueryString({REG_SZ, {}}), QString());
}

TEST_F(RegistryTest, MissingFileHasNoKeys) {
    // Nothing has created this file, and that gives the same result as an absent key.
    OverrideForTests(dir_.filePath(QStringLiteral("none.ini")));
    EXPECT_FALSE(Key::Open(Hive::LocalMachine, u"SOFTWARE"));
}

TEST_F(RegistryTest, FileComesFromTheEnvironmentUnlessOverridden) {
    qputenv("QUORVI_REGISTRY", "/somewhere/registry.ini");
    EXPECT_EQ(SourcePath(), QStringLiteral("/somewhere/registry.ini"));
    // Use() sets the override while the variable is still set, so this shows that the override
    // wins.
    const QString path = Use("[HKEY_LOCAL_MACHINE\\SOFTWARE]\n");
    EXPECT_EQ(SourcePath(), path);
    // With both sources cleared the default path is left; its directory varies, so only the file
    // name is compared.
    OverrideForTests({});
    qunsetenv("QUORVI_REGISTRY");
    EXPECT_TRUE(SourcePath().endsWith(QLatin1String("/registry.ini")));
}

TEST_F(RegistryTest, StagedInstallationFileReads) {
    // Reads the file in the staging directory, which must be in place before the test runs. The
    // macro is a string literal and joins with the one after it.
    OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini"));
    auto key = Key::Open(Hive::LocalMachine, u"SOFTWARE\\ZRW\\QuorviStudio\\7.1.0.7");
    ASSERT_TRUE(key);
    EXPECT_EQ(Key::QueryString(*key->Query(u"InstallRoot")), QStringLiteral(QUORVI_STAGE_DIR));
    EXPECT_EQ(key->Query(u"Language")->bytes, QByteArray("\x09\x04", 2));
}

} // namespace
