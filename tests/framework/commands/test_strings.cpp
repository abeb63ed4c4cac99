// The command tests read their status prompts, tooltips and pane texts from a language file.

#include "framework/core/strings.h"

#include <gtest/gtest.h>

namespace {

class CommandStrings : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(fw::StringTable::Instance().LoadLanguageFile(QStringLiteral(QUORVI_TEST_DATA_DIR "/commands.qvr")));
    }
    void TearDown() override { fw::StringTable::Instance().UnloadLanguageFile(); }
};

[[maybe_unused]] ::testing::Environment* const g_strings = ::testing::AddGlobalTestEnvironment(new CommandStrings);

} // namespace
