/*
 * Checks that menus, toolbars, accelerators and bound controls share one action per command and
 * show the state the routing chain gives it. Each test registers handlers on a three-target chain,
 * starts an update by emitting a menu's aboutToShow, calling UpdateBars or triggering the command,
 * and then reads the result from the actions or widgets. Commands that run leave a line in the
 * chain's log. The router is reached through a shared instance, so the fixture installs its chain
 * as the root before a test and removes it afterwards.
 */
#include "fake_target.h"

#include "framework/ui/commands/action_state.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/commands/command_button.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using fw::CmdUI;

// The expected log lines spell these ids out in decimal, such as "view:57643" for kUndo, so a
// changed value has to be changed there too.
constexpr int kCut = 57635, kCopy = 57634, kUndo = 57643, kBold = 131, kItalic = 132, kDelete = 38951;
constexpr int kZoomIn = 32810, kLayers = 143, kUnitsFirst = 38976;

// The router outlives each test while the chain is a member of the fixture, so TearDown clears the
// root before the chain's targets are destroyed.
class Actions : public ::testing::Test {
protected:
    void SetUp() override { router.SetRoot(&chain.view); }
    void TearDown() override { router.SetRoot(nullptr); }

    // The menu update test finds the units popup as the last action of this menu, so further items
    // belong before it.
    fw::MenuSpec EditMenu() const {
        return fw::MenuPopup("&Edit", {fw::MenuItem(kUndo, "&Undo\tCtrl+Z"), fw::MenuSeparator(),
                                       fw::MenuItem(kCut, "Cu&t\tCtrl+X"), fw::MenuItem(kCopy, "&Copy\tCtrl+C"),
                                       fw::MenuItem(kBold, "&Bold"), fw::MenuItem(kItalic, "&Italics"),
                                       fw::MenuPopup("&Units", {fw::MenuItem(kUnitsFirst, "&Inches"),
                                                                fw::MenuItem(kUnitsFirst + 1, "&Millimeters")})});
    }

    fw::CommandRouter& router = fw::CommandRouter::Instance();
    cmdtest::Chain chain;
    fw::ActionRegistry registry;
};

TEST_F(Actions, StatusPromptAndTooltipComeFromTheCommandString) {
    QAction* zoom = registry.Action(kZoomIn);
    EXPECT_EQ(zoom->statusTip(), "Zoom in on the label");
    EXPECT_EQ(zoom->toolTip(), "Zoom In");
    EXPECT_EQ(registry.Action(kZoomIn), zoom); // one action per command
    EXPECT_EQ(fw::CommandIdOf(zoom), kZoomIn);

    QAction* del = registry.Action(kDelete); // no "\n": a prompt and no tooltip of its own
    EXPECT_EQ(del->statusTip(), "Delete the selection");

    // The caption carries a mnemonic mark and a shortcut after the tab. Neither may reach the icon
    // text, and the tooltip taken from the command string has to survive the new caption.
    registry.SetMenuText(kZoomIn, "Zoom &In\tCtrl++");
    EXPECT_EQ(zoom->toolTip(), "Zoom In");
    EXPECT_EQ(zoom->iconText(), "Zoom In");
}

TEST_F(Actions, SeveralAcceleratorsForOneCommand) {
    QMainWindow window;
    // The two undo entries are split by the copy entry on purpose: the shortcuts of one command
    // are gathered wherever they stand in the table, and keep their table order.
    registry.SetAccelerators({{kUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
                              {kCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
                              {kUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
                             &window);
    QAction* undo = registry.Action(kUndo);
    EXPECT_EQ(undo->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    // Qt fires an action's shortcut only through a widget the action has been added to, so being
    // in the window's list is what makes the keys work.
    EXPECT_TRUE(window.actions().contains(undo));
    EXPECT_TRUE(window.actions().contains(registry.Action(kCopy)));

    // An accelerator's command still passes the enabled check when it runs.
    bool canUndo = false;
    // The flag is captured by reference, so changing it later changes the answer of the next
    // update without a new registration.
    chain.view.OnUpdate(kUndo, [&](CmdUI& ui) { ui.Enable(canUndo); });
    chain.view.Command(kUndo);
    undo->trigger();
    // The view does have a handler for undo, so an empty log shows that the disabling update
    // handler stopped the command.
    EXPECT_TRUE(chain.log.isEmpty());
    canUndo = true;
    undo->trigger();
    EXPECT_EQ(chain.log, QStringList{"view:57643"});

    // Accelerators are refreshed on idle even when no toolbar shows them.
    canUndo = false;
    router.UpdateBars();
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(Actions, KeysRunTheCommandAsItStandsWhenTheyArePressed) {
    QMainWindow window;
    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    registry.SetAccelerators({{kUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
                              {kUndo, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
                              {kCopy, QKeySequence(Qt::CTRL | Qt::Key_C)}},
                             &window);
    bool canUndo = false;
    chain.view.OnUpdate(kUndo, [&](CmdUI& ui) { ui.Enable(canUndo); });
    chain.view.Command(kUndo);
    chain.view.Command(kCopy);
    window.show();
    window.activateWindow();
    // Qt matches shortcuts only for the active window. Without this wait the key presses below
    // could be lost and the test would fail at random.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    router.UpdateBars();
    // This makes sure the action starts out disabled; otherwise the key presses would prove
    // nothing about a refresh.
    ASSERT_FALSE(registry.Action(kUndo)->isEnabled());

    canUndo = true; // no idle pass since: the key press itself refreshes the state
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(chain.log, (QStringList{"view:57643", "view:57643"}));

    // A focused text field keeps its own editing keys.
    field->setFocus();
    // The line edit claims Ctrl+C for itself before shortcuts are matched. The view has a copy
    // handler, so a shortcut that got through would add a third log entry.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(chain.log.size(), 2);
}

TEST_F(Actions, MenuUpdateBeforeOpeningSetsStateAndText) {
    QString undoText = "Move";
    // The handler sets only the text and leaves the enabled state alone, so undo is enabled
    // because of its command handler. With "Move" the caption becomes "&Undo Move\tCtrl+Z".
    chain.view.OnUpdate(kUndo, [&](CmdUI& ui) { ui.SetText(QStringLiteral("&Undo %1\tCtrl+Z").arg(undoText)); });
    chain.view.Command(kUndo);
    chain.document.Command(kCopy); // no update handler: enabled; Cut has nothing: disabled
    chain.document.OnUpdate(kBold, [](CmdUI& ui) { ui.SetCheck(1); });
    chain.document.OnUpdate(kItalic, [](CmdUI& ui) { ui.SetCheck(2); });
    chain.document.Command(kBold);
    chain.document.Command(kItalic);
    chain.frame.CommandRange(kUnitsFirst, kUnitsFirst + 6);
    // One handler serves seven ids and is asked about each item separately. Only kUnitsFirst + 1,
    // the millimetres item, gets the mark.
    chain.frame.OnUpdateRange(kUnitsFirst, kUnitsFirst + 6, [](CmdUI& ui) { ui.SetRadio(ui.id == kUnitsFirst + 1); });

    // The outer popup has no caption of its own; its children become the top-level menus of the
    // bar.
    std::unique_ptr<QMenuBar> bar(registry.BuildMenuBar(fw::MenuPopup({}, {EditMenu()})));
    QMenu* edit = bar->actions().at(0)->menu();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->title(), "&Edit");
    QAction* undo = registry.Action(kUndo);
    EXPECT_EQ(undo->text(), "&Undo\tCtrl+Z");

    // Emitting the signal stands in for opening the menu, so the update runs without showing
    // anything on screen.
    emit edit->aboutToShow();
    EXPECT_EQ(undo->text(), "&Undo Move\tCtrl+Z");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(registry.Action(kCut)->isEnabled());
    EXPECT_TRUE(registry.Action(kCopy)->isEnabled());
    // A QAction knows only checked or unchecked. The third state, 2, is therefore read through
    // CheckStateOf, while isChecked reports true for it.
    EXPECT_EQ(fw::CheckStateOf(registry.Action(kBold)), 1);
    EXPECT_EQ(fw::CheckStateOf(registry.Action(kItalic)), 2);
    EXPECT_TRUE(registry.Action(kItalic)->isChecked());

    // The submenu updates when it opens; its radio items show one mark.
    QMenu* units = edit->actions().last()->menu();
    ASSERT_NE(units, nullptr);
    emit units->aboutToShow();
    EXPECT_FALSE(registry.Action(kUnitsFirst)->isChecked());
    EXPECT_TRUE(registry.Action(kUnitsFirst + 1)->isChecked());
    EXPECT_NE(registry.Action(kUnitsFirst + 1)->actionGroup(), nullptr);

    // The idle pass of the toolbars leaves menu texts alone.
    undoText = "Resize";
    // The toolbar holds the same undo action, so the idle pass does visit it. The caption still
    // reads "Move" until the menu is opened again.
    std::unique_ptr<QToolBar> toolbar(registry.BuildToolBar({128, 40001, 0, QSize(18, 17), {kUndo}}));
    router.UpdateBars();
    EXPECT_EQ(undo->text(), "&Undo Move\tCtrl+Z");
    emit edit->aboutToShow();
    EXPECT_EQ(undo->text(), "&Undo Resize\tCtrl+Z");
}

TEST_F(Actions, ToolbarButtonsAndBoundControlsUpdateOnIdle) {
    auto* layers = new QComboBox;
    // The combo box is bound before the bar is built so that the kLayers entry can be filled with
    // it. The bar becomes its parent and so deletes it.
    registry.BindControl(kLayers, layers);
    std::unique_ptr<QToolBar> bar(
        registry.BuildToolBar({128, 40001, 0, QSize(18, 17), {kCut, kCopy, 0, kLayers, 0, kBold}}));
    EXPECT_EQ(bar->objectName(), "Bar128");
    EXPECT_EQ(bar->windowTitle(), "Standard");
    EXPECT_EQ(bar->iconSize(), QSize(18, 17));
    EXPECT_EQ(layers->parentWidget(), bar.get());

    bool layersEnabled = false;
    QWidget* seenControl = nullptr;
    chain.frame.OnUpdate(kLayers, [&](CmdUI& ui) {
        // The handler can reach the bound widget itself through the update object, not just its
        // id.
        seenControl = ui.control();
        ui.Enable(layersEnabled);
    });
    chain.frame.Command(kCopy);
    chain.frame.Command(kBold);
    chain.frame.OnUpdate(kBold, [](CmdUI& ui) { ui.SetCheck(2); });

    router.UpdateBars();
    EXPECT_FALSE(registry.Action(kCut)->isEnabled());
    EXPECT_TRUE(registry.Action(kCopy)->isEnabled());
    EXPECT_FALSE(layers->isEnabled());
    EXPECT_EQ(seenControl, layers);
    layersEnabled = true;
    router.UpdateBars();
    EXPECT_TRUE(layers->isEnabled());

    // The bar has several command buttons, so the right one is picked by the action it shows.
    fw::CommandButton* bold = nullptr;
    for (auto* button : bar->findChildren<fw::CommandButton*>())
        if (button->defaultAction() == registry.Action(kBold)) bold = button;
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->CheckState(), 2);
}

TEST_F(Actions, IndeterminateButtonIsDrawnApartFromChecked) {
    int state = 1;
    chain.frame.Command(kBold);
    chain.frame.OnUpdate(kBold, [&](CmdUI& ui) { ui.SetCheck(state); });
    // With a single entry in the bar, findChild can only return the button for kBold.
    std::unique_ptr<QToolBar> bar(registry.BuildToolBar({328, 40001, 0, QSize(16, 15), {kBold}}));
    auto* button = bar->findChild<fw::CommandButton*>();
    ASSERT_NE(button, nullptr);
    button->resize(24, 24);

    // The button takes on a new state only in an update pass, so each grab has to follow one.
    router.UpdateBars();
    const QImage checked = button->grab().toImage();
    state = 2;
    router.UpdateBars();
    const QImage indeterminate = button->grab().toImage();
    state = 0;
    router.UpdateBars();
    const QImage unchecked = button->grab().toImage();
    EXPECT_NE(indeterminate, checked);
    EXPECT_NE(indeterminate, unchecked);
}

TEST_F(Actions, ToolbarStripGivesOneImagePerButton) {
    // The strip has two cells of 16 pixels for three entries, because the 0 between the buttons
    // takes no image: x 0 to 15 belongs to kBold and x 16 to 31 to kItalic.
    QPixmap strip(2 * 16, 15);
    strip.fill(Qt::red);
    {
        QPainter p(&strip);
        p.fillRect(16, 0, 16, 15, Qt::blue);
        p.fillRect(0, 0, 2, 2, QColor(192, 192, 192));
    }
    registry.SetIconsFromStrip({328, 40001, 0, QSize(16, 15), {kBold, 0, kItalic}}, strip);
    const QImage bold = registry.Action(kBold)->icon().pixmap(QSize(16, 15)).toImage();
    const QImage italic = registry.Action(kItalic)->icon().pixmap(QSize(16, 15)).toImage();
    // The sample at (8, 8) lies well outside the 2 by 2 grey corner, so it shows the cell's own
    // colour.
    EXPECT_EQ(bold.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(italic.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(bold.pixelColor(0, 0).alpha(), 0); // light grey is the transparent colour
}

} // namespace
