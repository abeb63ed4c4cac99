/*
 * Tests popup menus without opening one: a modal hook stands in for the user, notes what the menu
 * would show and answers with a command id. TrackPopupMenu returns that choice, and depending on
 * its last argument either only reports it or also runs the command later from the event loop. The
 * chain's log then tells whether anything ran.
 */
#include "fake_target.h"

#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/popup_menu.h"
#include "framework/ui/dialogs/modal_hook.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

using fw::CmdUI;

constexpr int kMenuCut = 57635, kMenuCopy = 57634, kTextProperties = 32788, kCreateCustom = 333;

// Answers popup menus with a given command id and keeps what the menu showed.
class PopupAnswer : public fw::ModalHook {
public:
    void RunDialog(fw::Dialog&) override { ADD_FAILURE() << "no dialog expected"; }
    // An empty answer is given for steps other than the popup's. For the popup, the items are
    // copied into strings while the request is at hand, since the tests look at them after the
    // call has returned.
    std::any AnswerStep(std::string_view step, const std::any& request) override {
        if (step != fw::kPopupMenuStep) return {};
        const auto& popup = std::any_cast<const fw::PopupMenuRequest&>(request);
        shown.clear();
        for (const QAction* action : popup.menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("|")
                                            : action->text() + (action->isEnabled() ? "" : " (disabled)"));
        position = popup.globalPos;
        return answer;
    }
    // The id of the chosen command; 0 stands for a menu closed without a choice.
    int answer = 0;
    QStringList shown;
    QPoint position;
};

class PopupMenu : public ::testing::Test {
protected:
    // Cut gets no handler and custom creation gets one that is overruled by its update handler, so
    // the menu holds disabled items of both kinds.
    void SetUp() override {
        router.SetRoot(&chain.view);
        fw::SetModalHook(&hook);
        registry.SetMenuText(kMenuCut, "Cu&t\tCtrl+X");
        registry.SetMenuText(kMenuCopy, "&Copy\tCtrl+C");
        chain.view.Command(kMenuCopy);
        chain.view.Command(kTextProperties);
        chain.view.Command(kCreateCustom);
        chain.view.OnUpdate(kCreateCustom, [](CmdUI& ui) { ui.Enable(false); });
    }
    // The hook is a member of the fixture, so it is taken out before it is destroyed.
    void TearDown() override {
        fw::SetModalHook(nullptr);
        router.SetRoot(nullptr);
    }

    const std::vector<fw::PopupItem> items{fw::MenuItem(kMenuCut), fw::MenuItem(kMenuCopy), fw::MenuSeparator(),
                                           fw::MenuItem(kTextProperties, "Text Properties ..."),
                                           fw::MenuItem(kCreateCustom, "Create Custo&m Object")};
    fw::CommandRouter& router = fw::CommandRouter::Instance();
    cmdtest::Chain chain;
    fw::ActionRegistry registry;
    PopupAnswer hook;
};

TEST_F(PopupMenu, ItemsShowTheirCommandsCaptionsAndStates) {
    hook.answer = kTextProperties;
    EXPECT_EQ(fw::TrackPopupMenu(items, QPoint(40, 50), true), kTextProperties);
    EXPECT_EQ(hook.shown, (QStringList{"Cu&t\tCtrl+X (disabled)", "&Copy\tCtrl+C", "|", "Text Properties ...",
                                       "Create Custo&m Object (disabled)"}));
    EXPECT_EQ(hook.position, QPoint(40, 50));
    // A caption given to the popup does not rename the command elsewhere.
    EXPECT_NE(registry.Action(kTextProperties)->text(), "Text Properties ...");
}

TEST_F(PopupMenu, ReturnCmdReportsTheChoiceWithoutRunningIt) {
    hook.answer = kMenuCopy;
    EXPECT_EQ(fw::TrackPopupMenu(items, {}, true), kMenuCopy);
    // Running the event loop here would bring out a command that had merely been put off.
    QCoreApplication::processEvents();
    EXPECT_TRUE(chain.log.isEmpty());
}

TEST_F(PopupMenu, WithoutReturnCmdTheChoiceRunsAfterTheCurrentEvent) {
    hook.answer = kMenuCopy;
    EXPECT_EQ(fw::TrackPopupMenu(items, {}, false), kMenuCopy);
    // The id is returned at once, but the handler has not run yet; it runs only when events are
    // processed.
    EXPECT_TRUE(chain.log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(chain.log, QStringList{"view:57634"});
}

TEST_F(PopupMenu, DismissedOrDisabledChoicesRunNothing) {
    // In turn: a dismissed menu, an item its update handler disables, an item without a command
    // handler, and an id that is not in the menu.
    for (int answer : {0, kCreateCustom, kMenuCut, 12345}) {
        hook.answer = answer;
        EXPECT_EQ(fw::TrackPopupMenu(items, {}, false), 0) << answer;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(chain.log.isEmpty());
}

} // namespace
