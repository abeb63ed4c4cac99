/*
 * Scripted answers for the colour dialog, and the nesting of the wait cursor. A script replies
 * with a fixed colour, a cancel or a function of the initial colour, and records each initial
 * colour it was asked with.
 */
#include "framework/testing/modal_script.h"
#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "strict_env.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(ChooseColor, ScriptAnswersAndRecordsTheInitialColour) {
    test::ModalScript ms;
    ms.OnColor(RGB(255, 0, 0));
    EXPECT_EQ(ChooseColor(0x800000), RGB(255, 0, 0));
    ms.OnColor(std::nullopt);
    EXPECT_EQ(ChooseColor(RGB(1, 2, 3)), std::nullopt);
    // The handler gets the initial colour: 0 ^ 0xFFFFFF gives 0xFFFFFF.
    ms.OnColor([](ColorRef initial) { return initial ^ 0xFFFFFF; });
    EXPECT_EQ(ChooseColor(0), 0xFFFFFFu);
    EXPECT_EQ(ms.ColorRequests(), (std::vector<ColorRef>{0x800000, RGB(1, 2, 3), 0}));
}

TEST(ChooseColor, UnansweredStepFails) {
    {
        // The script must be gone before the strict check below, because a live script throws
        // Unscripted, not UnansweredModal.
        test::ModalScript ms;
        EXPECT_THROW(ChooseColor(0), test::Unscripted);
    }
    StrictModalsOn strict;
    EXPECT_THROW(ChooseColor(0), UnansweredModal);
}

TEST(WaitCursor, NestsAndRestores) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Qt stacks override cursors, so the end of the inner object removes one entry and the
        // outer one still holds.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
