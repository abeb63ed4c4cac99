#include "ProgramTest.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

void ProgramTest::TearDown() {
    EndProgram();
    InstallationTest::TearDown();
}

bool ProgramTest::StartProgram() {
    if (app) EndProgram();
    app = std::make_unique<CQuorviID32App>();
    app->GetServices().makeSpellChecker = [] { return nullptr; };
    return app->InitInstance();
}

void ProgramTest::EndProgram() {
    if (app) app->ExitInstance();
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
