/*
 * Hands out services that read and write the fixture's own members, so a change to `prefs` or
 * `tool` during a test shows at the next call.
 */
#include "ServicesTest.h"

namespace testsupport {

void ServicesTest::SetUp() {
    services.preferences = [this] { return &prefs; };
    services.currentTool = [this] { return tool; };
    services.setCurrentTool = [this](int next) {
        const int former = tool;
        tool = next;
        return former;
    };
    InstallAppServices(&services);
}

void ServicesTest::TearDown() {
    // The installed pointer refers to a member, so it is withdrawn before the fixture is
    // destroyed.
    InstallAppServices(nullptr);
}

} // namespace testsupport
