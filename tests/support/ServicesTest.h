#pragma once
// A test with the program's services that the label view and the creation code ask for, kept by the test
// in place of the main frame: the preferences and the current tool (the pointer at first). They are
// installed for each test and removed after it; a fixture adds what else it stands in for (the current
// document, the page size, ...) to `services`, before or after SetUp.

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/settings/TPreferences.h"

#include <gtest/gtest.h>

namespace testsupport {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TPreferences prefs;
    int tool = ID_TOOL_POINTER;
    AppServices services;
};

} // namespace testsupport
