#pragma once
// A test that starts the program itself (application object, main frame and all) on a private installation,
// without a spell checker, and ends it after the test if the test has not.

#include "InstallationTest.h"

#include "app/CQuorviID32App.h"

#include <memory>

namespace testsupport {

class ProgramTest : public InstallationTest {
protected:
    void TearDown() override;

    // Starts the program, after ending one this test started before; false when it did not start.
    bool StartProgram();
    // Ends the program as it ends on exit and deletes what it left for deletion.
    void EndProgram();

    std::unique_ptr<CQuorviID32App> app;
};

} // namespace testsupport
