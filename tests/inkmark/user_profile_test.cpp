// The markup author's profile round trip and the current user and tool.

#include "framework/ui/profile.h"
#include "inkmark/Inkmark.h"
#include "inkmark/TUserProfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary directory through QUORVI_PROFILE_DIR, so a profile saved by one
// test cannot be found by the next. TearDown takes the variable away while the directory still
// exists.
class UserProfile : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORVI_PROFILE_DIR", dir.path().toUtf8()); }
    void TearDown() override { qunsetenv("QUORVI_PROFILE_DIR"); }
    QTemporaryDir dir;
};

TEST_F(UserProfile, NothingStoredFailsToLoadAndLeavesTheFields) {
    Inkmark::TUserProfile profile;
    profile.SetName("kept");
    // The name set beforehand shows that a failed load does not clear or overwrite a field.
    EXPECT_FALSE(profile.Load("ZRW"));
    EXPECT_EQ(profile.GetName(), "kept");
}

TEST_F(UserProfile, SavedUnderAKeyLoadsBackUnderThatKeyOnly) {
    Inkmark::TUserProfile saved;
    saved.SetName("Ana Lívia Roth");
    saved.SetInitials("ALR");
    saved.SetEmail("ana@example.com");
    ASSERT_TRUE(saved.Save("ZRW"));

    Inkmark::TUserProfile loaded;
    ASSERT_TRUE(loaded.Load("ZRW"));
    EXPECT_EQ(loaded.GetName(), "Ana Lívia Roth");
    EXPECT_EQ(loaded.GetInitials(), "ALR");
    EXPECT_EQ(loaded.GetEmail(), "ana@example.com");
    // A fresh profile is used, so the failure comes from the key and not from fields filled
    // earlier.
    EXPECT_FALSE(Inkmark::TUserProfile().Load("OTHER"));
}

TEST(InkmarkState, CurrentUserAndTool) {
    Inkmark::SetCurUser("Ana", "AR");
    QString name, initials;
    Inkmark::GetCurUser(name, initials);
    EXPECT_EQ(name, "Ana");
    EXPECT_EQ(initials, "AR");
    Inkmark::SetCurTool(Inkmark::kPointerTool);
    // The literal 1 pins the numeric value of kPointerTool as well as the round trip.
    EXPECT_EQ(Inkmark::GetCurTool(), 1);
}

} // namespace
