/*
 * Tests the status bar's panes, which start with texts from the string table and are then changed
 * by update handlers during the idle pass. A pane keeps its stored text apart from what it shows,
 * so a disabled pane can go blank and later get its text back.
 */
#include "fake_target.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/status_bar.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

using fw::CmdUI;

constexpr int kZoom = 59143, kLayer = 59144, kCursor = 59145;

class StatusPanes : public ::testing::Test {
protected:
    void SetUp() override {
        router.SetRoot(&chain.view);
        // The panes are numbered in this order: 0 is the separator, 1 to 3 are zoom, layer and
        // cursor, and 4 to 6 are the keyboard indicators. The tests below use these numbers
        // directly.
        ASSERT_TRUE(bar.SetIndicators({fw::ID_SEPARATOR, kZoom, kLayer, kCursor, fw::ID_INDICATOR_CAPS,
                                       fw::ID_INDICATOR_NUM, fw::ID_INDICATOR_SCRL}));
    }
    void TearDown() override { router.SetRoot(nullptr); }

    fw::CommandRouter& router = fw::CommandRouter::Instance();
    cmdtest::Chain chain;
    fw::StatusBar bar;
};

TEST_F(StatusPanes, PanesTakeTheirTextAndWidthFromTheirStrings) {
    EXPECT_EQ(bar.PaneCount(), 7);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    EXPECT_EQ(bar.GetPaneText(1), "Zoom  ");
    EXPECT_EQ(bar.ShownPaneText(2), "This is a layer");
    EXPECT_EQ(bar.CommandToIndex(kLayer), 2);
    EXPECT_EQ(bar.CommandToIndex(39999), -1);
    const QFontMetrics metrics(bar.font());
    EXPECT_EQ(bar.PaneWidth(2), metrics.horizontalAdvance("This is a layer"));
    bar.SetPaneWidth(2, bar.PaneWidth(2) + 50);
    EXPECT_EQ(bar.PaneWidth(2), metrics.horizontalAdvance("This is a layer") + 50);

    // The keyboard indicators keep their texts (and widths) but show nothing.
    for (int index = 4; index < 7; ++index) {
        EXPECT_FALSE(bar.GetPaneText(index).isEmpty()) << index;
        EXPECT_GT(bar.PaneWidth(index), 0) << index;
        EXPECT_EQ(bar.ShownPaneText(index), "") << index;
    }
}

TEST_F(StatusPanes, AnIdWithoutAStringFailsAndKeepsThePanes) {
    // One id without a string rejects the whole list, so the bar still has its seven panes and not
    // the first two of the new list.
    EXPECT_FALSE(bar.SetIndicators({fw::ID_SEPARATOR, kZoom, 4000000}));
    EXPECT_EQ(bar.PaneCount(), 7);
}

TEST_F(StatusPanes, UpdateHandlersSetAndBlankPanes) {
    bool layerShown = false;
    chain.frame.OnUpdate(kZoom, [](CmdUI& ui) { ui.SetText("150%"); });
    chain.frame.OnUpdate(kLayer, [&](CmdUI& ui) { ui.Enable(layerShown); });
    chain.frame.OnUpdate(kCursor, [](CmdUI&) {}); // keeps what was written into it
    // Even an enabling handler does not make a keyboard indicator visible.
    chain.frame.OnUpdate(fw::ID_INDICATOR_CAPS, [](CmdUI& ui) { ui.Enable(true); });
    bar.SetPaneText(3, "X: 1.00in Y: 2.00in");

    router.UpdateBars();
    EXPECT_EQ(bar.ShownPaneText(1), "150%");
    EXPECT_EQ(bar.ShownPaneText(2), "");
    // Disabling blanks only the display; the stored text is what comes back once the handler
    // enables the pane.
    EXPECT_EQ(bar.GetPaneText(2), "This is a layer");
    EXPECT_EQ(bar.ShownPaneText(3), "X: 1.00in Y: 2.00in");
    EXPECT_EQ(bar.ShownPaneText(4), "");

    layerShown = true;
    router.UpdateBars();
    EXPECT_EQ(bar.ShownPaneText(2), "This is a layer");
}

} // namespace
