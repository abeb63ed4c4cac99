// Entry point of every test program: a headless QApplication, then GoogleTest.

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A modal step that no test hook answers fails the test instead of waiting for a person.
    if (!qEnvironmentVariableIsSet("QUORVI_STRICT_MODALS")) qputenv("QUORVI_STRICT_MODALS", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
