// Entry point of every test program: a headless QApplication, then GoogleTest.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A modal step that no test hook answers fails the test instead of waiting for a person.
    if (!qEnvironmentVariableIsSet("QUORVI_STRICT_MODALS")) qputenv("QUORVI_STRICT_MODALS", "1");
    // Profiles, settings and the secret key of every test (and of the programs it starts) go to a folder of
    // this run, never into the user's own configuration.
    QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(config.path()).filePath(".config")));
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
