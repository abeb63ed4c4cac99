// The label view's housekeeping: the auto-save timer, the command line applied to the first view, the
// update handlers of view commands, the units commands, the preferences undo and the selection filter.

#include "tests/support/Installation.h"
#include "tests/support/LabelWindow.h"

#include "app/AppAccessors.h"
#include "app/CQVDCmdLine.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "framework/ids.h"
#include "framework/testing/message_script.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "qvd32/run/PrintOptions.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/ViewCommandLine.h"
#include "view/ViewStringIds.h"
#include "view/undo/TUndoPrefs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using testsupport::LabelWindow;

namespace {

// Hands the application services a pointer to preferences_, so a test changes what the view reads
// by writing to that member, even while a window is open.
class ViewCommands : public ::testing::Test {
protected:
    void SetUp() override {
        services_.preferences = [this] { return &preferences_; };
        InstallAppServices(&services_);
    }
    // The services, the auto-save minute and action, and the registry override outlive a single
    // test, so each is put back here. The zero-minutes test counts on this: it expects 3 * 60000
    // ms without setting the minute itself.
    void TearDown() override {
        InstallAppServices(nullptr);
        CQuorviID32View::SetAutoSaveMinuteMs(60000);
        CQuorviID32View::SetAutoSaveAction({});
        fw::reg::OverrideForTests(QString());
    }

    // Points the installation key at a fresh folder, so that auto-save files go there.
    QString UseTemporaryInstallation() {
        // The registry file lies inside the same temporary folder, which install_ removes when the
        // fixture is destroyed, after TearDown has dropped the override.
        const QString root = install_.path();
        EXPECT_TRUE(testsupport::UseRegistryFile(QDir(root).filePath(QStringLiteral("registry.ini")), root));
        return root;
    }

    TPreferences preferences_;
    AppServices services_;
    QTemporaryDir install_;
};

TEST_F(ViewCommands, AutoSaveTimerSavesAfterThePreferencesMinutes) {
    const QString root = UseTemporaryInstallation();
    // Both values are set before the window is built, because the timer is expected to be running
    // as soon as the view exists. The interval is 2 * 25 = 50 ms.
    preferences_.autoSaveMinutes = 2;
    CQuorviID32View::SetAutoSaveMinuteMs(25); // two "minutes" of 25 ms
    LabelWindow window;
    CQuorviID32Doc& doc = window.Doc();
    CQuorviID32View& view = window.View();
    EXPECT_TRUE(view.IsTimerActive(CQuorviID32View::kAutoSaveTimerId));
    EXPECT_EQ(view.TimerInterval(CQuorviID32View::kAutoSaveTimerId), 50);
    doc.AssignAutoSaveName();
    const QString path = doc.GetAutoSavePath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(root));
    // The flag is set after the name is assigned and before events are processed, so the first
    // tick handled by the loop below finds a modified document with a path to save to.
    doc.SetModifiedFlag(true);
    // No event loop runs in a test, so the timer can fire only while processEvents is called. The
    // loop ends as soon as the file appears; the 30 seconds merely bound a failing run.
    const QDeadlineTimer deadline(30000);
    while (!QFile::exists(path) && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(doc.IsModified());                                      // the auto-save is not the user's save
    EXPECT_TRUE(view.IsTimerActive(CQuorviID32View::kAutoSaveTimerId)); // armed again
}

TEST_F(ViewCommands, AutoSaveIsOffAtZeroMinutes) {
    int saves = 0;
    // Counts the saves instead of writing files. The action holds a reference to a local variable,
    // so it must not outlive this test; TearDown replaces it with an empty one.
    CQuorviID32View::SetAutoSaveAction([&saves](CQuorviID32Doc&) { ++saves; });
    preferences_.autoSaveMinutes = 0;
    LabelWindow window;
    CQuorviID32View& view = window.View();
    EXPECT_FALSE(view.IsTimerActive(CQuorviID32View::kAutoSaveTimerId));
    // A running timer stops at its next tick when the preference became 0.
    preferences_.autoSaveMinutes = 3;
    view.RestartAutoSaveTimer();
    EXPECT_EQ(view.TimerInterval(CQuorviID32View::kAutoSaveTimerId), 3 * 60000);
    // The timer armed for three minutes is still running here. Its tick is expected to save once
    // more and only then to find the preference at 0 and stay off, hence one save and no active
    // timer.
    preferences_.autoSaveMinutes = 0;
    view.FireForTest(CQuorviID32View::kAutoSaveTimerId);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(view.IsTimerActive(CQuorviID32View::kAutoSaveTimerId));
    // Restarting explicitly must respect the 0 as well, not only the tick.
    view.RestartAutoSaveTimer();
    EXPECT_FALSE(view.IsTimerActive(CQuorviID32View::kAutoSaveTimerId));
    // Other timer ids are not the auto-save.
    view.FireForTest(1);
    EXPECT_EQ(saves, 1);
}

// Applies layer switches to a fresh label for each case, so no toggle carries over from the case
// before.
TEST_F(ViewCommands, CommandLineLayersToggleByPositionSkippingTheAnnotationLayer) {
    struct Case {
        int layerMode;
        std::vector<int> numbers;
        std::vector<bool> active; // master, annotation, A, B in layer order; the master always stays on
    };
    // Numbers count the layers from 1 without the annotation layer: 1 is the master, 2 is A, 3 is
    // B. For mode 1 with {3, 2}, the mode leaves only the master on, then 3 turns B on and 2 turns
    // A on. With {2, 2} A goes off and on again, so a repeated number is applied each time.
    const Case cases[] = {
        {-1, {}, {true, true, true, true}},
        {1, {}, {true, false, false, false}},
        {0, {}, {true, true, true, true}},
        {-1, {1}, {true, true, true, true}}, // 1 is the first layer whose id is not 1: the master
        {-1, {2}, {true, true, false, true}},
        {1, {3, 2}, {true, false, true, true}},
        {-1, {4}, {true, true, true, true}}, // the layer count: no such layer
        {-1, {0, -3, 99}, {true, true, true, true}},
        {-1, {2, 2}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        CQVDLabel label;
        CLayers& layers = label.GetLayers();
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        layers.AddLayer(&a);
        layers.AddLayer(&b);
        // The expected columns depend on this order: master at 0, annotation at 1, A at 2 and B at
        // 3.
        ASSERT_EQ(layers.GetCount(), 4);
        ASSERT_EQ(layers.GetAt(1), CLayers::kAnnotationLayer);
        CQVDCmdLine commandLine;
        commandLine.layerMode = c.layerMode;
        commandLine.layerNumbers = c.numbers;
        ViewCommandLine::ApplyLayers(label, commandLine);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(layers.IsActive(layers.GetAt(i)), c.active[size_t(i)])
                << "layer " << i << " mode " << c.layerMode;
    }
}

TEST_F(ViewCommands, CommandLineRemapsTheNthMergeFileOnly) {
    // The index counts from 1, so 0 and 3 lie outside the two sources and must leave both paths
    // alone.
    for (const int index : {0, 1, 2, 3}) {
        CQVDLabel label;
        for (const char* path : {"/data/first.csv", "/data/second.csv"}) {
            auto source = std::make_unique<CFileSource>();
            source->SetPath(QString::fromLatin1(path));
            label.AddDataSource(std::move(source));
        }
        CQVDCmdLine commandLine;
        commandLine.remapMergeFile = true;
        commandLine.remapIndex = index;
        commandLine.remapPath = QStringLiteral("/other/new.csv");
        ViewCommandLine::RemapMergeFiles(label, commandLine);
        const std::vector<QString> paths = label.GetMergeFilePaths();
        ASSERT_EQ(paths.size(), 2u);
        // Comparing two truth values checks both directions at once: the path is replaced when the
        // index matches and kept when it does not. With index 2 only paths[1] may change.
        EXPECT_EQ(paths[0] == QStringLiteral("/other/new.csv"), index == 1) << index;
        EXPECT_EQ(paths[1] == QStringLiteral("/other/new.csv"), index == 2) << index;
    }
}

TEST_F(ViewCommands, CommandLinePrintSettingsAndExitMode) {
    struct Case {
        int printOrder;
        uint32_t useFlags;
        int rowsFirst;
        int d, s, r;
    };
    // Order 0 gives rowsFirst 1, order 1 gives 0, and -1 leaves the 7 set below. Each flag keeps
    // the value of its bit rather than 1: 7 splits into 1, 2 and 4, while 5 gives 1, 0 and 4.
    const Case cases[] = {{0, 0, 1, 0, 0, 0}, {1, 7, 0, 1, 2, 4}, {-1, 2, 7, 0, 2, 0}, {-1, 5, 7, 1, 0, 4}};
    for (const Case& c : cases) {
        PrintOptions options;
        options.rowsFirst = 7; // unchanged without an order switch
        CQVDCmdLine commandLine;
        commandLine.startRow = 2;
        commandLine.startColumn = 3;
        commandLine.printOrder = c.printOrder;
        commandLine.useFlags = c.useFlags;
        ViewCommandLine::ApplyPrintSettings(options, commandLine);
        EXPECT_EQ(options.startRow, 2);
        EXPECT_EQ(options.startColumn, 3);
        EXPECT_EQ(options.rowsFirst, c.rowsFirst);
        EXPECT_EQ(options.useFlagD, c.d);
        EXPECT_EQ(options.useFlagS, c.s);
        EXPECT_EQ(options.useFlagR, c.r);
    }

    LabelWindow window;
    CQuorviID32Doc& doc = window.Doc();
    doc.SetModifiedFlag(true);
    CQVDCmdLine commandLine;
    // Exit mode 0 clears the modified flag, which is why the flag is set first. The second call
    // uses -1 and expects the flag to stay.
    commandLine.exitMode = 0;
    commandLine.startRow = 4;
    window.View().ApplyCommandLine(commandLine);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(window.View().printOptions.startRow, 4);
    // A print request without a print module in the installation is refused in the open.
    UseTemporaryInstallation();
    // The script has to exist before the command line is applied in order to record the message.
    // Comparing the whole list also rules out a second message.
    fw::test::MessageScript messages;
    commandLine.print = true;
    commandLine.exitMode = -1;
    doc.SetModifiedFlag(true);
    window.View().ApplyCommandLine(commandLine);
    EXPECT_EQ(messages.ShownIds(), std::vector<unsigned>{57522});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewCommands, UpdateHandlersFollowTheDocumentAndTheStack) {
    LabelWindow window;
    CQuorviID32Doc& doc = window.Doc();
    CQuorviID32View& view = window.View();
    // Sends an update request through the view's own command routing and returns enabled state,
    // check and text. Each call builds a new CmdUI, so no answer is left over from an earlier
    // query.
    auto query = [&view](int id) {
        fw::CmdUI ui(id, fw::CmdUI::Kind::Menu);
        view.OnCmdMsg(id, &ui, {});
        return std::make_tuple(ui.enabled(), ui.check(), ui.text());
    };
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(std::get<0>(query(fw::ID_FILE_SAVE)));
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(std::get<0>(query(fw::ID_FILE_SAVE)));
    EXPECT_FALSE(std::get<0>(query(fw::ID_FILE_PRINT_PREVIEW)));

    auto [undoEnabled, undoCheck, undoText] = query(57643);
    EXPECT_FALSE(undoEnabled);
    EXPECT_EQ(undoText.value_or(QString()), QStringLiteral("&Undo \tCtrl+Z"));
    // Pushes a preferences record on the undo stack, which both enables the undo command and puts
    // the record's name in its text.
    view.OnPreferencesChanged(preferences_);
    std::tie(undoEnabled, undoCheck, undoText) = query(57643);
    EXPECT_TRUE(undoEnabled);
    EXPECT_EQ(undoText.value_or(QString()), QStringLiteral("&Undo Preferences\tCtrl+Z"));

    // The document is still modified and the undo record is still on the stack, so restricted
    // access alone accounts for Save and Undo being disabled.
    doc.SetRestrictedAccess(true);
    EXPECT_FALSE(std::get<0>(query(fw::ID_FILE_SAVE)));
    EXPECT_FALSE(std::get<0>(query(57643)));
    EXPECT_FALSE(std::get<0>(query(143)));
    EXPECT_FALSE(std::get<0>(query(38963)));
    doc.SetRestrictedAccess(false);
    EXPECT_TRUE(std::get<0>(query(143)));
    // Access is unrestricted again at this point, so annotation mode by itself must disable
    // command 143.
    view.annotationMode = true;
    EXPECT_FALSE(std::get<0>(query(143)));
    EXPECT_EQ(std::get<1>(query(38964)), 1);
}

TEST_F(ViewCommands, UnitsCommandsSetAndCheckTheDocumentsUnits) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    for (int code = 1; code <= 7; ++code) {
        // The seven commands have consecutive ids, from 38976 for code 1 to 38982 for code 7. A
        // null CmdUI runs the command; passing one, as below, only asks for its state.
        view.OnCmdMsg(38976 + code - 1, nullptr, {});
        EXPECT_EQ(window.Doc().GetUnits(), code);
        for (int other = 1; other <= 7; ++other) {
            fw::CmdUI ui(38976 + other - 1, fw::CmdUI::Kind::Menu);
            view.OnCmdMsg(ui.id, &ui, {});
            // An unset check becomes -1 and matches neither 0 nor 1, so a command that no handler
            // answers fails too.
            EXPECT_EQ(ui.check().value_or(-1), other == code ? 1 : 0);
        }
    }
}

TEST_F(ViewCommands, PreferencesUndoRecordsGoFromOtherViewsOnly) {
    LabelWindow first;
    LabelWindow second;
    first.View().OnPreferencesChanged(preferences_);
    second.View().OnPreferencesChanged(preferences_);
    // The first view undid its record and tells the others.
    first.View().undoStack.DiscardTop();
    first.View().OnRemovePrefsUndo(&first.View());
    second.View().OnRemovePrefsUndo(&first.View());
    EXPECT_EQ(first.View().undoStack.GetCount(), 0);
    EXPECT_EQ(second.View().undoStack.GetCount(), 0);
    second.View().OnPreferencesChanged(preferences_);
    // Here the view still holds a record when it receives its own notice. That shows the sender is
    // skipped, which the first view's empty stack could not show.
    second.View().OnRemovePrefsUndo(&second.View());
    EXPECT_EQ(second.View().undoStack.GetCount(), 1);
}

TEST_F(ViewCommands, SelectionFilterFollowsThePreferenceMask) {
    LabelWindow window;
    CQuorviID32View& view = window.View();
    CText text;
    CCode128 barcode;
    CRectangle rectangle;
    CRoundedRect rounded;
    CLine line;
    struct Case {
        int mask;
        const CLabelObj* object;
        bool selectable;
    };
    // Each kind of object has its own bit: 1 for the bar code, 2 text, 4 rectangle, 8 rounded
    // rectangle and 32 line. A mask of -1 has every bit set and ~1 all but the bar code's. A null
    // object passes even with mask 0.
    const Case cases[] = {
        {-1, &barcode, true},   {~1, &barcode, false}, {2, &barcode, false}, {2, &text, true},
        {~2, &text, false},     {4, &rectangle, true}, {4, &rounded, false}, {8, &rounded, true},
        {8, &rectangle, false}, {32, &line, true},     {0, &line, false},    {0, nullptr, true},
    };
    for (const Case& c : cases) {
        // The same view serves all the cases, so the mask has to be read anew at each call.
        preferences_.selectionFilter = c.mask;
        EXPECT_EQ(view.IsObjectSelectable(c.object), c.selectable) << c.mask;
    }

    // A group is selectable only while every member at every depth lies on an active layer.
    CQVDLabel& label = window.Doc().GetLabel();
    const QString name = QStringLiteral("Hidden");
    const int hiddenLayer = label.GetLayers().AddLayer(&name);
    auto member = std::make_unique<CRectangle>();
    // Ownership moves into the nested groups below, so this plain pointer is how the test reaches
    // the rectangle two levels down. It is valid as long as outer lives.
    CRectangle* deep = member.get();
    std::vector<std::unique_ptr<CLabelObj>> innerMembers;
    innerMembers.push_back(std::move(member));
    auto inner = std::make_unique<CGroupedObject>();
    ASSERT_TRUE(inner->Create(std::move(innerMembers), nullptr));
    std::vector<std::unique_ptr<CLabelObj>> outerMembers;
    outerMembers.push_back(std::move(inner));
    outerMembers.push_back(std::make_unique<CLine>());
    auto outer = std::make_unique<CGroupedObject>();
    ASSERT_TRUE(outer->Create(std::move(outerMembers), nullptr));
    // 128 is the bit for groups. The rectangle's 4 and the line's 32 are not in the mask, yet the
    // group passes: only its own kind is filtered, not that of its members.
    preferences_.selectionFilter = 128;
    EXPECT_TRUE(view.IsObjectSelectable(outer.get()));
    // Moving the member changes nothing yet, because the new layer is still active; the group is
    // refused only once that layer is switched off.
    deep->SetLayerID(hiddenLayer, false);
    EXPECT_TRUE(view.IsObjectSelectable(outer.get()));
    label.GetLayers().ActivateLayer(hiddenLayer, false);
    EXPECT_FALSE(view.IsObjectSelectable(outer.get()));
    // With the layer active again, the missing group bit is the only reason left to refuse the
    // group.
    preferences_.selectionFilter = ~128;
    label.GetLayers().ActivateLayer(hiddenLayer, true);
    EXPECT_FALSE(view.IsObjectSelectable(outer.get()));
}

TEST_F(ViewCommands, ShowMarkupReturnsTheToolToPointer) {
    int tool = 39017; // the markup pen
    services_.currentTool = [&tool] { return tool; };
    // Stands in for the application's tool state: it stores the new id and returns the one it
    // replaces.
    services_.setCurrentTool = [&tool](int id) {
        const int former = tool;
        tool = id;
        return former;
    };
    LabelWindow window;
    CQuorviID32View& view = window.View();
    EXPECT_TRUE(view.showMarkup);
    view.OnViewShowMarkup();
    EXPECT_FALSE(view.showMarkup);
    EXPECT_EQ(tool, 32817);
    // Showing the markup again does not bring the pen back; the tool stays at the pointer.
    view.OnViewShowMarkup();
    EXPECT_TRUE(view.showMarkup);
    // Activating a view with the markup hidden does the same for the markup tools.
    view.showMarkup = false;
    // The tool is moved off the pointer and the flag is written directly, without the command, so
    // only the activation can bring 32817 back.
    tool = 39016;
    view.OnActivateView(true, &view, nullptr);
    EXPECT_EQ(tool, 32817);
}

} // namespace
