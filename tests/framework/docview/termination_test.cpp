// SIGTERM and SIGINT end the program from inside a modal dialog, in the event loop or during start-up: the
// dialog's loop returns, nothing more is asked (a later dialog or message box answers Cancel unseen) and
// the exit code is the signal's (128 + signal). Each case runs in a child process of this test program,
// because the signal handler and the end of the run belong to the whole process.

#include "framework/ids.h"
#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/modal_hook.h"
#include "framework/ui/docview/app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

constexpr char kChildVariable[] = "QUORVI_TERMINATION_TEST_CHILD";

class PlainDlg : public fw::Dialog {
public:
    PlainDlg() : fw::Dialog(500) {}
};

// Stands for a person who leaves the dialog open: the signal arrives while its loop runs.
class SignalInsideTheDialog : public fw::ModalHook {
public:
    explicit SignalInsideTheDialog(int signal) : signal_(signal) {}
    void RunDialog(fw::Dialog& dialog) override {
        ++runs;
        std::raise(signal_);
        QEventLoop loop;
        QTimer::singleShot(60000, &loop, &QEventLoop::quit); // safety net only: the signal ends the loop
        loop.exec();
        dialog.EndDialog(fw::IDCANCEL);
    }
    int runs = 0;

private:
    int signal_;
};

class ModalApp : public fw::App {
public:
    ModalApp(int signal, bool duringStartUp) : hook_(signal), duringStartUp_(duringStartUp) {}
    bool InitInstance() override {
        if (duringStartUp_)
            AskTwice();
        else
            QTimer::singleShot(0, this, [this] { AskTwice(); });
        return true;
    }
    int Run() override {
        QTimer::singleShot(60000, this, [this] { EndRun(0); }); // safety net only
        return fw::App::Run();
    }
    void Report(int exitCode) const {
        std::printf("ended %d first %d second %d box %d hook runs %d\n", exitCode, first_, second_, box_, hook_.runs);
    }

private:
    void AskTwice() {
        fw::SetModalHook(&hook_);
        PlainDlg dialog;
        first_ = dialog.DoModal();
        PlainDlg later;
        second_ = later.DoModal();
        box_ = fw::AfxMessageBox(fw::Msg{61444, QStringLiteral("Save changes?")}, fw::MB_YESNOCANCEL);
        fw::SetModalHook(nullptr);
    }

    SignalInsideTheDialog hook_;
    bool duringStartUp_;
    int first_ = 0, second_ = 0, box_ = 0;
};

TEST(TerminationChild, RunsOneCase) {
    const QByteArray which = qgetenv(kChildVariable);
    if (which.isEmpty()) GTEST_SKIP() << "run by the Termination tests in a child process";
    const int signal = which.startsWith("term") ? SIGTERM : SIGINT;
    ModalApp app(signal, which.endsWith("start-up"));
    app.InstallTerminationHandler();
    app.Report(app.RunMain());
}

struct TerminationCase {
    const char* name;
    const char* child;
    int exitCode;
};

class Termination : public ::testing::TestWithParam<TerminationCase> {};

TEST_P(Termination, ASignalInsideADialogEndsTheProgramWithoutAskingMore) {
    const TerminationCase& c = GetParam();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(c.child));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TerminationChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child did not end";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString expected =
        QStringLiteral("ended %1 first %2 second %2 box %2 hook runs 1").arg(c.exitCode).arg(fw::IDCANCEL);
    EXPECT_TRUE(out.contains(expected)) << out.toStdString()
                                        << QString::fromUtf8(child.readAllStandardError()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Termination,
                         ::testing::Values(TerminationCase{"SigtermInTheEventLoop", "term in the event loop",
                                                           128 + SIGTERM},
                                           TerminationCase{"SigintDuringStartUp", "int during start-up", 128 + SIGINT}),
                         [](const ::testing::TestParamInfo<TerminationCase>& info) { return info.param.name; });

} // namespace
