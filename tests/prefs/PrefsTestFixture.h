#pragma once
// A test of the Preferences sheet on a private installation and profile, with the program's services
// standing in for the main frame: the preferences record, no current document until a test opens one.

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "tests/support/InstallationTest.h"

namespace prefstest {

class PrefsFixture : public testsupport::InstallationTest {
protected:
    void SetUp() override {
        InstallationTest::SetUp();
        services.preferences = [this] { return &prefs; };
        services.currentDocument = [this] { return currentDocument; };
        InstallAppServices(&services);
    }
    void TearDown() override {
        InstallAppServices(nullptr);
        InstallationTest::TearDown();
    }

    TPreferences prefs;
    CQuorviID32Doc* currentDocument = nullptr;
    AppServices services;
};

} // namespace prefstest
