// The main frame: bar and dock layout through the profile, dropped files, timers, and the application's
// run with its safety net.

#include "fake_document.h"

#include "framework/core/exceptions.h"
#include "framework/testing/message_script.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/docview/timer_host.h"
#include "framework/ui/profile.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Keeps the profile in a temporary folder. Deferred deletes run before the variable is removed, so
// that late destructors still see that folder.
class Frames : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORVI_PROFILE_DIR", dir.path().toUtf8()); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("QUORVI_PROFILE_DIR");
    }
    QTemporaryDir dir;
};

// Two toolbars and a dock, built the same way each time. Qt matches saved bars and docks to
// widgets by object name, so each needs one that is fixed and unique.
struct BarsFrame : fw::MainFrame {
    BarsFrame() {
        for (const char* name : {"Standard", "Alignment Bar"}) {
            QToolBar* bar = addToolBar(QString::fromLatin1(name));
            bar->setObjectName(QString::fromLatin1(name));
            bar->addAction(QString::fromLatin1(name));
        }
        dock = new QDockWidget("Toolbox", this);
        dock->setObjectName("Pane102");
        addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    // Looks the bar up by object name and returns null for an unknown one.
    QToolBar* Bar(const char* name) { return findChild<QToolBar*>(QString::fromLatin1(name)); }
    QDockWidget* dock;
};

TEST_F(Frames, BarAndDockLayoutSurvivesARestart) {
    {
        BarsFrame frame;
        frame.resize(900, 700);
        frame.show();
        // Adding a bar that the frame already holds moves it. Together with the hidden bar and the
        // moved dock, this makes three differences from the default layout.
        frame.addToolBar(Qt::BottomToolBarArea, frame.Bar("Alignment Bar"));
        frame.Bar("Standard")->hide();
        frame.addDockWidget(Qt::RightDockWidgetArea, frame.dock);
        fw::Profile profile;
        // The first frame and its profile end with this block, so the second frame can know the
        // layout only from what was stored.
        frame.SaveBarState(profile);
    }
    BarsFrame frame;
    frame.show();
    fw::Profile profile;
    // Shows that something was stored, before the load is judged.
    EXPECT_FALSE(profile.GetBinary(u"CommandBars", u"State").isEmpty());
    EXPECT_TRUE(frame.LoadBarState(profile));
    EXPECT_EQ(frame.toolBarArea(frame.Bar("Alignment Bar")), Qt::BottomToolBarArea);
    EXPECT_TRUE(frame.Bar("Standard")->isHidden());
    EXPECT_EQ(frame.dockWidgetArea(frame.dock), Qt::RightDockWidgetArea);
}

TEST_F(Frames, DamagedBarStateIsIgnored) {
    fw::Profile profile;
    profile.WriteBinary(u"CommandBars", u"State", QByteArray("garbage"));
    BarsFrame frame;
    EXPECT_FALSE(frame.LoadBarState(profile));
    // The refused state leaves the bar where the constructor put it.
    EXPECT_EQ(frame.toolBarArea(frame.Bar("Standard")), Qt::TopToolBarArea);
}

TEST_F(Frames, DroppedLocalFilesOpenThroughTheApplication) {
    fw::App app;
    app.AddDocTemplate(docview_test::MakeTextTemplate());
    // Qt delivers a drop only inside a real drag; the frame's handler is called as the drop would.
    struct DropFrame : fw::MainFrame {
        // dropEvent is protected in Qt, so a subclass has to open it to the test.
        void Drop(QDropEvent* e) { dropEvent(e); }
    };
    auto* frame = new DropFrame;
    app.SetMainWnd(frame);
    frame->DragAcceptFiles(true);
    EXPECT_TRUE(frame->acceptDrops());
    docview_test::TextDocument source;
    source.text = "dropped";
    const QString path = dir.filePath("drop.qvl");
    ASSERT_TRUE(source.OnSaveDocument(path));

    QMimeData data;
    // One local file and one web URL: only the local file may open, hence a single child window
    // below.
    data.setUrls({QUrl::fromLocalFile(path), QUrl("https://example.com/x.qvl")});
    // The event keeps only a pointer to the data, which must therefore outlive it.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    frame->Drop(&drop);
    ASSERT_EQ(frame->ChildFrames().size(), 1);
    auto* doc = dynamic_cast<docview_test::TextDocument*>(frame->ChildFrames().first()->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, "dropped");
}

// QObject has to stay the first base: bases are constructed in this order, and TimerHost is handed
// the object as it is built.
struct Ticker : QObject, fw::TimerHost {
    Ticker() : fw::TimerHost(this) {}
    std::vector<unsigned> ticks;
    void OnTimer(unsigned id) override { ticks.push_back(id); }
};

TEST(Timers, RestartKillAndTheOverflowGuard) {
    Ticker t;
    // 5 * 60000 ms is 300000 ms, or five minutes.
    EXPECT_TRUE(t.SetTimer(1001, 5 * 60000));
    EXPECT_EQ(t.TimerInterval(1001), 300000);
    EXPECT_TRUE(t.SetTimer(1001, 1000)); // the same id restarts with the new period
    EXPECT_EQ(t.TimerInterval(1001), 1000);
    // The cast comes before the addition, so 2147483647 + 1 is computed in 64 bits and gives
    // 2147483648. As an int it would overflow before the call. SetTimer refuses the period because
    // it does not fit an int, and the id stays inactive.
    EXPECT_FALSE(t.SetTimer(2, qint64(std::numeric_limits<int>::max()) + 1));
    EXPECT_FALSE(t.SetTimer(3, -1));
    EXPECT_FALSE(t.IsTimerActive(2));
    t.KillTimer(1001);
    EXPECT_FALSE(t.IsTimerActive(1001));
    // Delivers a tick directly, even for an id that was never set. No event loop runs in this
    // test, so 7 is the only tick recorded.
    t.FireForTest(7);
    EXPECT_EQ(t.ticks, (std::vector<unsigned>{7}));
}

// Records the order in which the framework calls its hooks, and passes each call on to the base
// class, except for InitInstance, whose result the test chooses.
struct ScriptedApp : fw::App {
    bool initResult = true;
    bool throwInRun = false;
    std::vector<std::string> calls;
    bool InitInstance() override {
        calls.push_back("init");
        return initResult;
    }
    int Run() override {
        calls.push_back("run");
        if (throwInRun) {
            // The timer is queued before the loop starts and fires once it runs. GuardDispatch
            // catches the exception inside the handler, so it does not travel through Qt's event
            // loop, and it ends up in OnUnhandledException.
            QTimer::singleShot(0, [] { fw::GuardDispatch([] { throw std::runtime_error("fault"); }); });
        } else {
            // Without this the loop started below would have nothing to end it.
            QTimer::singleShot(0, [this] { EndRun(0); });
        }
        return fw::App::Run();
    }
    int ExitInstance() override {
        calls.push_back("exit");
        return fw::App::ExitInstance();
    }
    void OnUnhandledException(std::exception_ptr error) override {
        calls.push_back("net");
        fw::App::OnUnhandledException(error);
    }
};

TEST(AppRun, ExitInstanceRunsAlsoWhenInitInstanceFails) {
    ScriptedApp app;
    app.initResult = false;
    // Set beforehand, because a failed start has no Run to supply a code; RunMain returns this 1.
    app.SetExitCode(1);
    EXPECT_EQ(app.RunMain(), 1);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "exit"}));
}

TEST(AppRun, AFaultInAHandlerEndsTheLoopThroughTheSafetyNetAfterTheSavePrompt) {
    ScriptedApp app;
    app.throwInRun = true;
    app.AddDocTemplate(docview_test::MakeTextTemplate());
    auto* frame = new fw::MainFrame;
    app.SetMainWnd(frame);
    fw::Document* doc = app.OpenDocumentFile({});
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    fw::test::MessageScript ms;
    // The modified document raises the save question while the application shuts down after the
    // fault. No lets the shutdown go on without writing a file.
    ms.Expect(fw::AFX_IDP_ASK_TO_SAVE).Answer(fw::IDNO);
    EXPECT_EQ(app.RunMain(), 0);
    // The net is reached after the loop has started and before the exit hook, and only once.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init", "run", "net", "exit"}));
    EXPECT_EQ(ms.PendingExpectations(), 0u);
}

} // namespace
