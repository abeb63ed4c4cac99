#include "InstallationTest.h"

#include "Installation.h"

#include "framework/core/registry.h"
#include "inkmark/TUserProfile.h"

namespace testsupport {

void InstallationTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    install = dir.filePath("install");
    QDir().mkpath(install + "/langres");
    QDir().mkpath(install + "/AutoSave");
    QFile::copy(QStringLiteral(QUORVI_STAGE_DIR) + "/langres/qvres409.qvr", install + "/langres/qvres409.qvr");
    registry = dir.filePath("registry.ini");
    ASSERT_TRUE(UseRegistryFile(registry, install));
    qputenv("QUORVI_PROFILE_DIR", dir.filePath("profile").toUtf8());
    qputenv("QUORVI_RUNTIME_DIR", dir.filePath("run").toUtf8());
    Inkmark::TUserProfile user;
    user.SetName("Test User");
    user.SetInitials("TU");
    ASSERT_TRUE(user.Save("ZRW"));
}

void InstallationTest::TearDown() {
    fw::reg::OverrideForTests({});
    qunsetenv("QUORVI_PROFILE_DIR");
    qunsetenv("QUORVI_RUNTIME_DIR");
}

} // namespace testsupport
