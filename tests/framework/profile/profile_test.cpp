/*
 * Checks that profile values of each kind reach an INI file and come back, that missing entries
 * give the caller's default, and that entries and sections can be removed. An environment variable
 * points the profile into a temporary directory, so it has to be set before a Profile is created.
 */
#include "framework/ui/profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORVI_PROFILE_DIR", dir_.path().toUtf8()); }
    void TearDown() override { qunsetenv("QUORVI_PROFILE_DIR"); }
    QTemporaryDir dir_;
};

TEST_F(ProfileTest, ValuesSurviveANewProfileObject)
{
    {
        fw::Profile profile;
        EXPECT_TRUE(profile.WriteString(u"Recent File List", u"File1", u"/home/u/a.qvl"));
        EXPECT_TRUE(profile.WriteInt(u"Settings", u"Theme", 4));
        // The length is passed because the data starts with a NUL byte; without it the array would
        // be empty.
        EXPECT_TRUE(profile.WriteBinary(u"CommandBars", u"State", QByteArray("\x00\x01\xFF", 3)));
    }
    fw::Profile again;
    EXPECT_EQ(again.GetString(u"Recent File List", u"File1"), "/home/u/a.qvl");
    EXPECT_EQ(again.GetInt(u"Settings", u"Theme", 0), 4);
    EXPECT_EQ(again.GetBinary(u"CommandBars", u"State"), QByteArray("\x00\x01\xFF", 3));
    EXPECT_TRUE(again.FilePath().startsWith(dir_.path()));
}

TEST_F(ProfileTest, MissingEntriesGiveDefaultsAndTheFileIsReadableIni)
{
    fw::Profile profile;
    EXPECT_EQ(profile.GetString(u"Nowhere", u"x", u"fallback"), "fallback");
    EXPECT_EQ(profile.GetInt(u"Nowhere", u"x", -7), -7);
    profile.WriteString(u"Recent File List", u"File1", u"a.qvl");
    // The profile object is still alive here, so a write must reach the disk at once and not wait
    // for the destructor.
    QFile file(profile.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("File1=a.qvl"));
}

TEST_F(ProfileTest, RemoveDeletesAnEntryOrASection)
{
    fw::Profile profile;
    profile.WriteString(u"Recent File List", u"File1", u"a");
    profile.WriteString(u"Recent File List", u"File2", u"b");
    profile.Remove(u"Recent File List", u"File1");
    // No default is passed, so a removed entry reads as empty text.
    EXPECT_EQ(profile.GetString(u"Recent File List", u"File1"), "");
    EXPECT_EQ(profile.GetString(u"Recent File List", u"File2"), "b");
    profile.Remove(u"Recent File List");
    EXPECT_EQ(profile.GetString(u"Recent File List", u"File2"), "");
}

} // namespace
