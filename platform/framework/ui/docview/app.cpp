/*
 * Drives the program from start to exit code and ties commands, documents and the main window
 * together. RunMain calls InitInstance, then Run unless the run is already ending, then
 * ExitInstance; errors that escape start-up or the loop go to OnUnhandledException, which stops
 * the loop through EndRun. Commands arrive in OnCmdMsg, which tries the handlers registered in the
 * constructor and then the templates; New, Open and the recent files lead to OpenDocumentFile and
 * so to the first template. Termination signals come in separately, through a pipe into the event
 * loop.
 */
#include "framework/ui/docview/app.h"

#include "framework/core/exceptions.h"
#include "framework/ids.h"
#include "framework/ui/cmdline.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/docview/recent_file_list.h"
#include "framework/ui/profile.h"
#include "framework/ui/run_end.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fw {

namespace {

App* g_app = nullptr;
// Read end first, write end second; -1 means not created yet. The pipe belongs to the process, so
// a later InstallTerminationHandler call reuses it.
int g_signalPipe[2] = {-1, -1};
bool g_inMainLoop = false; // Run's event loop is running (not start-up, not shutdown)

// Runs in signal context, where only async-signal-safe calls such as write are allowed, so the
// real work is left to the notifier's handler in the event loop. The write end is non-blocking: if
// the pipe is full the byte is dropped, which does no harm because the unread ones still wake the
// loop.
void OnTerminationSignal(int signal) {
    NoteTerminationSignal(signal);
    const char byte = 1;
    if (g_signalPipe[1] >= 0) [[maybe_unused]]
        ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void App::InstallTerminationHandler() {
    // SIGTERM and SIGINT close the main window as its close box would (documents are offered for saving),
    // instead of ending the process with nothing written.
    if (g_signalPipe[0] < 0) {
        if (::pipe(g_signalPipe) != 0) return;
        ::fcntl(g_signalPipe[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(g_signalPipe[1], F_SETFD, FD_CLOEXEC);
        ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // The notifier fires again as long as unread bytes remain, so each activation has to take
        // one out.
        [[maybe_unused]] ssize_t read = ::read(g_signalPipe[0], &byte, 1);
        const int signal = PendingTerminationSignal();
        // In the middle of something (start-up, a print, a dialog, a message box) the program ends at once: the
        // run stops between labels, the modal loops return, and nobody is asked anything more.
        const bool busy = !g_inMainLoop || RunEnding() || LongRunScope::Active() || QApplication::activeModalWidget() ||
                          QThread::currentThread()->loopLevel() > 1;
        if (busy && signal != 0) {
            EndRunNow(ExitCodeForSignal(signal));
            return;
        }
        // The program is idle here, so the signal becomes an ordinary close. A further signal that
        // comes while this close shows a modal question finds the program busy and ends the run at
        // once.
        ClearTerminationSignal();
        if (mainWnd_ && !mainWnd_->IsDestroying())
            mainWnd_->close();
        else
            EndRun(0);
    });
    // Installed last, when the pipe and its notifier are ready. SA_RESTART lets an interrupted
    // call such as a file read resume instead of failing with EINTR.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

App::App() {
    if (!g_app) g_app = this;
    OnCommand(ID_FILE_NEW, &App::OnFileNew);
    OnCommand(ID_FILE_OPEN, &App::OnFileOpen);
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](int id) { OnOpenRecentFile(id); });
    OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, [this](CmdUI& ui) { OnUpdateRecentFileMenu(ui); });
}

// The window goes before the documents its views show. The templates are cleared by hand because
// they are declared first and would otherwise be destroyed last, after the profile and the
// recent-file list; this way Instance() also still answers while documents are being deleted.
App::~App() {
    if (mainWnd_) delete mainWnd_.data();
    templates_.clear();
    CommandRouter::ForgetTarget(this);
    if (g_app == this) g_app = nullptr;
}

App* App::Instance() {
    return g_app;
}

int App::RunMain() {
    bool started = false;
    try {
        started = InitInstance();
    } catch (...) {
        OnUnhandledException(std::current_exception());
        started = false;
    }
    if (started && !RunEnding()) {
        const int code = Run();
        // A zero from the loop leaves a code set earlier by SetExitCode in place: with 3 set, a
        // result of 0 exits with 3 and a result of 5 exits with 5. The code of a run that is
        // ending overrides both.
        if (code != 0) exitCode_ = code;
    }
    if (RunEnding()) exitCode_ = RunEndCode();
    return ExitInstance();
}

bool App::InitInstance() {
    return true;
}

int App::Run() {
    runResult_ = 0;
    // The handler captures this, so the previous one is put back before Run returns.
    const UnhandledExceptionHandler previous =
        SetUnhandledExceptionHandler([this](std::exception_ptr error) { OnUnhandledException(error); });
    int code = 0;
    g_inMainLoop = true;
    try {
        code = QCoreApplication::exec();
    } catch (...) {
        OnUnhandledException(std::current_exception());
        // An exception that unwinds exec leaves no return value, so the result comes from what
        // EndRun recorded.
        code = runResult_;
    }
    g_inMainLoop = false;
    SetUnhandledExceptionHandler(previous);
    return code;
}

int App::ExitInstance() {
    if (mru_) mru_->WriteList();
    if (mainWnd_ && !mainWnd_->IsDestroying()) mainWnd_->DestroyWindow();
    return exitCode_;
}

// Rethrows the error to sort it by type; a UserException passes without any report. A Cancel in
// SaveAllModified does not keep the program running, since EndRun follows whatever it returns.
void App::OnUnhandledException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const UserException&) {
    } catch (const Exception& e) {
        e.ReportError();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QuorviStudio: unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "QuorviStudio: unhandled exception of unknown type\n");
    }
    SaveAllModified();
    EndRun(0);
}

void App::EndRun(int code) {
    runResult_ = code;
    QCoreApplication::exit(code);
}

void App::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    // Order counts: the first template added serves New and Open, and commands are offered to the
    // templates in this order. A null one is ignored.
    if (docTemplate) templates_.push_back(std::move(docTemplate));
}

DocTemplate* App::GetFirstDocTemplate() const {
    return templates_.empty() ? nullptr : templates_.front().get();
}

Document* App::OpenDocumentFile(const QString& path) {
    DocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
}

bool App::SaveAllModified() {
    for (const auto& docTemplate : templates_) {
        for (Document* document : docTemplate->Documents()) {
            // Documents asked before the refusal have already been dealt with and are not rolled
            // back.
            if (!document->SaveModified()) return false;
        }
    }
    return true;
}

void App::CloseAllDocuments() {
    for (const auto& docTemplate : templates_)
        docTemplate->CloseAllDocuments();
}

void App::ParseCommandLine(CommandLineInfo& info, const QStringList& args) {
    // The fw:: prefix is needed because the member's own name hides the free function.
    fw::ParseCommandLine(args, info);
}

bool App::ProcessShellCommand(CommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CommandLineInfo::FileNew:
        // An empty path asks for a new document.
        return OpenDocumentFile({}) != nullptr;
    case CommandLineInfo::FileOpen:
    case CommandLineInfo::FilePrint:
    case CommandLineInfo::FilePrintTo:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CommandLineInfo::FileDDE:
    case CommandLineInfo::AppRegister:
    case CommandLineInfo::AppUnregister:
    case CommandLineInfo::FileNothing:
        return true;
    }
    return true;
}

Profile& App::GetProfile() {
    if (!profile_) profile_ = std::make_unique<Profile>();
    return *profile_;
}

// Until this has run there is no list: additions are ignored and the recent-file commands find
// nothing.
void App::LoadStdProfileSettings(int mruSize) {
    mru_ = std::make_unique<RecentFileList>(GetProfile(), mruSize);
    mru_->ReadList();
}

void App::AddToRecentFileList(const QString& path) {
    if (mru_) mru_->Add(path);
}

void App::SetMainWnd(MainFrame* frame) {
    mainWnd_ = frame;
    // With no frame the application itself becomes the root, so its commands still get through.
    CommandRouter::Instance().SetRoot(frame ? static_cast<CommandTarget*>(frame) : this);
}

bool App::OnCmdMsg(int id, CmdUI* ui, const QVariant& param) {
    if (CommandTarget::OnCmdMsg(id, ui, param)) return true;
    for (const auto& docTemplate : templates_) {
        if (docTemplate->OnCmdMsg(id, ui, param)) return true;
    }
    return false;
}

void App::OnFileNew() {
    OpenDocumentFile({});
}

void App::OnFileOpen() {
    FilePromptRequest request;
    request.open = true;
    if (DocTemplate* docTemplate = GetFirstDocTemplate()) request.filter = docTemplate->Filter();
    const QString path = PromptFileName(mainWnd_, request);
    // An empty answer must stop here, because OpenDocumentFile would take it as a request for a
    // new document.
    if (!path.isEmpty()) OpenDocumentFile(path);
}

bool App::OnOpenRecentFile(int id) {
    if (!mru_) return false;
    const int index = id - ID_FILE_MRU_FILE1;
    const QString path = mru_->Path(index);
    if (path.isEmpty()) return false;
    if (OpenDocumentFile(path)) return true;
    mru_->Remove(index); // an entry that no longer opens leaves the list
    return false;
}

void App::OnUpdateRecentFileMenu(CmdUI& ui) {
    const int index = ui.id - ID_FILE_MRU_FILE1;
    const bool present = mru_ && index < mru_->Count();
    // The name is filled in last, so a "%1" inside a file name is left as it is.
    if (present) ui.SetText(QStringLiteral("&%1 %2").arg(index + 1).arg(mru_->DisplayName(index)));
    // With two files listed, entries 1 and 2 show and 3 and 4 are hidden. With none, the first
    // entry stays visible but disabled, so the menu keeps a placeholder.
    if (QAction* action = ui.action()) action->setVisible(present || index == 0);
    ui.Enable(present);
}

} // namespace fw
