/*
 * Pins the program's major and revision numbers, both to 7.
 */
#include "app/AppVersion.h"

#include <gtest/gtest.h>

TEST(AppVersion, MatchesTheInstallationKeyVersion)
{
    EXPECT_EQ(quorvi::kVersionMajor, 7);
    EXPECT_EQ(quorvi::kVersionRevision, 7);
}
