// The recent-file list: order, duplicates, size, display names and that it survives a restart.

#include "framework/ui/docview/recent_file_list.h"
#include "framework/ui/profile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test stores its list in its own temporary profile, so entries of one test do not show up in
// another.
class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORVI_PROFILE_DIR", dir.path().toUtf8()); }
    void TearDown() override { qunsetenv("QUORVI_PROFILE_DIR"); }
    QTemporaryDir dir;
};

TEST_F(RecentFiles, NewestFirstWithoutDuplicatesAndAtMostFour) {
    fw::Profile profile;
    fw::RecentFileList list(profile, 4);
    // After the first three names the list is c, b, a. Adding a again gives a, c, b, then d gives
    // d, a, c, b, and e pushes out the last one, leaving e, d, a, c.
    for (const char* name : {"/l/a.qvl", "/l/b.qvl", "/l/c.qvl", "/l/a.qvl", "/l/d.qvl", "/l/e.qvl"})
        list.Add(name);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Path(0), "/l/e.qvl");
    EXPECT_EQ(list.Path(1), "/l/d.qvl");
    EXPECT_EQ(list.Path(2), "/l/a.qvl");
    EXPECT_EQ(list.Path(3), "/l/c.qvl"); // b fell off, a moved up instead of appearing twice
    // An index past the end gives an empty string.
    EXPECT_EQ(list.Path(4), "");
}

TEST_F(RecentFiles, SurvivesARestartThroughTheProfile) {
    {
        fw::Profile profile;
        fw::RecentFileList list(profile, 4);
        list.Add("/labels/one.qvl");
        list.Add("/labels/two.qvl");
        // The newest entry has index 0, so index 1 is one.qvl.
        list.Remove(1);
        list.Add("/labels/three.qvl");
    }
    fw::Profile profile;
    // Profile keys count from 1, so File1 holds index 0. The list has been stored without an
    // explicit save call in this test.
    EXPECT_EQ(profile.GetString(u"Recent File List", u"File1"), "/labels/three.qvl");
    fw::RecentFileList list(profile, 4);
    // Fills the new list from the profile, in the stored order.
    list.ReadList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Path(0), "/labels/three.qvl");
    EXPECT_EQ(list.Path(1), "/labels/two.qvl");
}

TEST_F(RecentFiles, DisplayNameIsTheFileNameUnlessTwoEntriesShareIt) {
    fw::Profile profile;
    fw::RecentFileList list(profile, 4);
    list.Add("/home/user/labels/shipping.qvl");
    list.Add("/srv/x.qvl");
    // No other entry has this file name, so it is shown without its folder.
    EXPECT_EQ(list.DisplayName(0), "x.qvl");
    list.Add("/home/user/archive/2026/shipping.qvl");
    // The new entry shares its file name with an older one, so the folder has to show. The full
    // path has 36 characters, above the limit of 30, so its middle is replaced by dots and the
    // file name is kept whole.
    const QString shortened = list.DisplayName(0);
    EXPECT_LE(shortened.size(), 30);
    EXPECT_TRUE(shortened.contains("...")) << shortened.toStdString();
    EXPECT_TRUE(shortened.endsWith("shipping.qvl"));
}

} // namespace
