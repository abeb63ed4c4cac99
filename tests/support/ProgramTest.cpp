#include "ProgramTest.h"

#include "app/settings/PreferencesFile.h"
#include "app/settings/TPreferences.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

namespace testsupport {

void ProgramTest::TearDown() {
    EndProgram();
    InstallationTest::TearDown();
}

bool ProgramTest::StartProgram() {
    if (app) EndProgram();
    // The program starts as for a user who switched the welcome screen off, unless the test wrote
    // preferences of its own (the welcome screen's tests do).
    const QString preferencesFile = InstallFile(kPreferencesFileName);
    if (!QFileInfo::exists(preferencesFile)) {
        TPreferences preferences;
        preferences.showWelcomeScreen = 0;
        if (!SavePreferencesFile(preferencesFile, preferences)) return false;
    }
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
