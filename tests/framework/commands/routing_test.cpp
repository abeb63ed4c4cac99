/*
 * Pins down how the router finds handlers for a command id, passing from the view to the document
 * to the frame. The same chain answers two questions, whether a command is enabled and what runs
 * when it is executed, and the tests compare both. Further tests cover values and control
 * notifications, blocked input, exceptions thrown by handlers, a destroyed root and the merging of
 * idle updates. Settings left on the shared router would reach later tests, so each test that
 * changes them puts them back.
 */
#include "fake_target.h"

#include "framework/core/exceptions.h"
#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/dispatch_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using cmdtest::Chain;
using fw::CmdUI;

constexpr int kId = 32810;

class Routing : public ::testing::Test {
protected:
    void SetUp() override { router.SetRoot(&chain.view); }
    void TearDown() override { router.SetRoot(nullptr); }

    // The state a menu item of id would show.
    bool MenuEnabled(int id) {
        // A fresh object for each question keeps an earlier answer from leaking in. With true as
        // the second argument, an id that nothing handles comes out disabled.
        CmdUI ui(id, CmdUI::Kind::Menu);
        router.Update(ui, true);
        return ui.enabled();
    }

    fw::CommandRouter& router = fw::CommandRouter::Instance();
    Chain chain;
};

// The enabled state and the commands run are listed separately because they can differ: an update
// handler may enable an id for which there is no command handler.
struct RoutingCase {
    const char* name;
    std::function<void(Chain&)> setup;
    bool enabled;    // in a menu update
    QStringList ran; // by Execute
};

TEST_F(Routing, ResolvesHandlersAlongTheChain) {
    const RoutingCase cases[] = {
        {"no handler anywhere: disabled", [](Chain&) {}, false, {}},
        {"command handler only: enabled", [](Chain& c) { c.frame.Command(kId); }, true, {"frame:32810"}},
        {"the first target with a handler wins",
         [](Chain& c) {
             // The frame's handler is registered first but sits last in the chain. Position in the
             // chain decides, not the order of registration.
             c.frame.Command(kId);
             c.document.Command(kId);
         },
         true,
         {"document:32810"}},
        {"an update handler that disables stops the command",
         [](Chain& c) {
             c.frame.Command(kId);
             // The command handler is in the frame, yet the document's update handler is asked
             // before the command may run.
             c.document.OnUpdate(kId, [](CmdUI& ui) { ui.Enable(false); });
         },
         false,
         {}},
        {"the first update handler decides",
         [](Chain& c) {
             // The view answers first, so the frame's refusal is not consulted.
             c.view.OnUpdate(kId, [](CmdUI& ui) { ui.Enable(true); });
             c.frame.OnUpdate(kId, [](CmdUI& ui) { ui.Enable(false); });
             c.frame.Command(kId);
         },
         true,
         {"frame:32810"}},
        {"ContinueRouting hands the decision on",
         [](Chain& c) {
             c.view.OnUpdate(kId, [](CmdUI& ui) {
                 ui.Enable(true);
                 // Without this call the view's Enable(true) would settle the matter. With it, the
                 // document's refusal counts.
                 ui.ContinueRouting();
             });
             c.document.OnUpdate(kId, [](CmdUI& ui) { ui.Enable(false); });
             c.frame.Command(kId);
         },
         false,
         {}},
        {"an update handler that leaves enable alone counts as none (with a command)",
         [](Chain& c) {
             // Setting a check mark says nothing about enabling, so the state still depends on
             // whether a command handler exists.
             c.view.OnUpdate(kId, [](CmdUI& ui) { ui.SetCheck(1); });
             c.frame.Command(kId);
         },
         true,
         {"frame:32810"}},
        {"an update handler that leaves enable alone counts as none (without a command)",
         [](Chain& c) { c.view.OnUpdate(kId, [](CmdUI& ui) { ui.SetCheck(1); }); },
         false,
         {}},
        {"an enabling update handler without a command handler runs nothing",
         [](Chain& c) { c.view.OnUpdate(kId, [](CmdUI& ui) { ui.Enable(true); }); },
         true,
         {}},
        {"a command range covers the id and hands it over",
         [](Chain& c) { c.document.CommandRange(kId - 2, kId + 2); },
         true,
         {"document:32810"}},
        {"a range that ends before the id does not",
         [](Chain& c) { c.document.CommandRange(kId - 2, kId - 1); },
         false,
         {}},
        {"an update range disables",
         [](Chain& c) {
             c.frame.Command(kId);
             // The range covers 32809 to 32811, and the comparison is false only for 32810, the id
             // under test.
             c.view.OnUpdateRange(kId - 1, kId + 1, [](CmdUI& ui) { ui.Enable(ui.id != kId); });
         },
         false,
         {}},
        {"a later registration overrides an earlier one",
         [](Chain& c) {
             c.view.OnCommand(kId, [&c] { c.log << "old"; });
             c.view.OnCommand(kId, [&c] { c.log << "new"; });
         },
         true,
         {"new"}},
    };
    for (const RoutingCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own chain, so handlers and log lines of one case cannot affect the
        // next.
        Chain local;
        router.SetRoot(&local.view);
        test.setup(local);
        EXPECT_EQ(MenuEnabled(kId), test.enabled);
        const bool handled = router.Execute(kId);
        EXPECT_EQ(local.log, test.ran);
        // Execute reports success exactly when something was logged, so a refused command and one
        // without a handler both give false.
        EXPECT_EQ(handled, !test.ran.isEmpty());
    }
    router.SetRoot(&chain.view);
}

// Handlers as the program writes them: member functions registered in the constructor.
class PenDocument : public fw::CommandTarget {
public:
    PenDocument() {
        OnCommand(39017, &PenDocument::OnPenTool);
        OnCommandRange(39020, 39024, &PenDocument::OnPenWidth);
        OnUpdateRange(39020, 39024, &PenDocument::OnUpdatePenWidth);
    }
    void OnPenTool() { log << "pen"; }
    // The width is the distance from the first id of the range: 39023 gives 3.
    void OnPenWidth(int id) { width = id - 39020; }
    void OnUpdatePenWidth(CmdUI& ui) { ui.SetRadio(ui.id - 39020 == width); }
    QStringList log;
    int width = 0;
};

TEST_F(Routing, MemberFunctionHandlers) {
    PenDocument document;
    router.SetRoot(&document);
    EXPECT_TRUE(router.Execute(39017));
    EXPECT_TRUE(router.Execute(39023));
    EXPECT_EQ(document.log, QStringList{"pen"});
    EXPECT_EQ(document.width, 3);
    // The command above has set the width to 3, so the same id now gets the radio mark. SetRadio
    // does not touch the enabled state; that comes from the command range.
    CmdUI ui(39023, CmdUI::Kind::Menu);
    router.Update(ui, true);
    EXPECT_EQ(ui.check(), 1);
    EXPECT_TRUE(ui.radio());
    EXPECT_TRUE(ui.enabled());
    router.SetRoot(&chain.view);
}

TEST_F(Routing, MenusDoNotDisableSystemCommandsForWantOfAHandler) {
    QMenu menu;
    QAction* plain = menu.addAction("plain");
    QAction* system = menu.addAction("system");
    // The two ids sit on either side of the limit. Windows numbers its system commands from
    // 0xF000, and such an item keeps its state when nothing handles it.
    fw::SetCommandId(plain, 0xEFFF);
    fw::SetCommandId(system, 0xF000);
    router.UpdateMenu(&menu);
    EXPECT_FALSE(plain->isEnabled());
    EXPECT_TRUE(system->isEnabled());
}

TEST_F(Routing, ProbeRecordsOnlyTheEnabledState) {
    chain.view.OnUpdate(kId, [](CmdUI& ui) {
        ui.SetCheck(2);
        ui.SetText("x");
        ui.Enable(true);
    });
    // A probe only asks whether a command may run, so the check mark and the text set by the
    // handler are dropped.
    CmdUI probe(kId, CmdUI::Kind::Probe);
    router.Update(probe, false);
    EXPECT_TRUE(probe.enabled());
    EXPECT_FALSE(probe.check().has_value());
    EXPECT_FALSE(probe.text().has_value());

    CmdUI toolbar(kId, CmdUI::Kind::Toolbar);
    router.Update(toolbar, true);
    EXPECT_EQ(toolbar.check(), 2);
    EXPECT_FALSE(toolbar.text().has_value()); // toolbars ignore texts
}

TEST_F(Routing, ValueCommandsAndControlNotifications) {
    QVariant received;
    QStringList notes;
    // A value handler receives the parameter given to Execute, here the chosen layer name.
    chain.frame.OnCommandValue(143, [&](const QVariant& v) { received = v; });
    chain.frame.OnControlNotify(143, 7, [&] { notes << "dropdown"; });
    EXPECT_TRUE(router.Execute(143, QStringLiteral("Layer 2")));
    EXPECT_EQ(received.toString(), "Layer 2");
    EXPECT_TRUE(router.Notify(143, 7));
    // The notification code has to match as well as the control id, so code 8 finds nothing.
    EXPECT_FALSE(router.Notify(143, 8));
    EXPECT_EQ(notes, QStringList{"dropdown"});
}

TEST_F(Routing, BlockedInputRefusesCommands) {
    chain.frame.Command(kId);
    {
        fw::ScopedInputBlock block;
        // Two blocks overlap, and commands run again only after both have gone out of scope.
        fw::ScopedInputBlock nested;
        EXPECT_TRUE(router.InputBlocked());
        EXPECT_FALSE(router.Execute(kId));
    }
    bool modal = true;
    router.SetInputBlockedPredicate([&] { return modal; });
    EXPECT_FALSE(router.Execute(kId));
    modal = false;
    EXPECT_TRUE(router.Execute(kId));
    // The predicate refers to a local variable, so it is removed before the test returns.
    router.SetInputBlockedPredicate({});
    EXPECT_EQ(chain.log, QStringList{"frame:32810"});
}

TEST_F(Routing, ExceptionsReachTheInstalledHandlerAndNeverEscape) {
    std::vector<std::string> caught;
    auto previous = fw::SetUnhandledExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            caught.push_back(x.what());
        }
    });
    chain.view.OnCommand(kId, [] { throw std::runtime_error("command failed"); });
    chain.view.OnUpdate(kId + 1, [](CmdUI&) { throw std::runtime_error("update failed"); });
    // The frame could run this id. The empty log at the end shows that the failed update kept the
    // command from reaching it.
    chain.frame.Command(kId + 1);

    EXPECT_NO_THROW(EXPECT_FALSE(router.Execute(kId)));
    // A throwing update handler refuses its command.
    EXPECT_NO_THROW(EXPECT_FALSE(router.Execute(kId + 1)));
    // The installed handler writes to a local vector, so the previous one is restored before that
    // vector goes away.
    fw::SetUnhandledExceptionHandler(previous);
    EXPECT_EQ(caught, (std::vector<std::string>{"command failed", "update failed"}));
    EXPECT_TRUE(chain.log.isEmpty());
}

TEST_F(Routing, ADestroyedRootIsForgotten) {
    {
        // The chain is destroyed while it is still the root, and the router must not keep a
        // pointer to it.
        Chain shortLived;
        router.SetRoot(&shortLived.view);
    }
    EXPECT_EQ(router.Root(), nullptr);
    EXPECT_FALSE(router.Execute(kId));
}

class CountingClient : public fw::CommandUIClient {
public:
    void UpdateCommandUI() override { ++passes; }
    int passes = 0;
};

TEST_F(Routing, IdleUpdatesAreCoalescedAndFollowInput) {
    CountingClient client;
    router.AddClient(&client);
    // This flushes an update that may already be waiting, so that the count starts from zero with
    // nothing pending.
    QCoreApplication::processEvents();
    client.passes = 0;

    router.ScheduleIdleUpdate();
    router.ScheduleIdleUpdate();
    router.ScheduleIdleUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(client.passes, 1);

    QWidget widget;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // The key press goes to an ordinary widget that has nothing to do with commands; input alone
    // is enough to schedule a pass.
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(router.IdleUpdatePending());
    QCoreApplication::processEvents();
    // The count was not reset, so 2 means one pass for the three requests and one for the key.
    EXPECT_EQ(client.passes, 2);
    router.RemoveClient(&client);
}

} // namespace
