#include "app/CQuorviID32App.h"

#include "app/ErrorReporting.h"
#include "app/IRecoverableDocument.h"
#include "app/ShellStringIds.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ProgramIcon.h"
#include "app/settings/MarkupUser.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/docview/single_instance.h"
#include "framework/ui/docview/view.h"
#include "framework/ui/messages.h"
#include "framework/ui/run_end.h"
#include "labelstock/welcome/WelcomeCommand.h"
#include "proofread/IProofreader.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kSpellOptionsFile[] = "SpellCheckOptions.opt";
constexpr char kMainLexicon[] = "SpellUS.lex";
constexpr unsigned kLabelTemplateId = 129;
constexpr unsigned kMainFrameId = 128;

// The process's exit code when start-up stops on an error (the hand-over and the exit switch end with 0).
constexpr int kStartFailed = 1;
// "The number "%1" on the command line is too large."
constexpr unsigned kIdpCommandLineNumberTooLarge = 39970;

// Registered before any window exists, as the running instance and the second process both need them.
const fw::RegisteredMessage& OpenFileMessage() {
    static const fw::RegisteredMessage message("QuorviID32_VANTIR_MESSAGE_OPENFILE");
    return message;
}

const fw::RegisteredMessage& AreYouMeMessage() {
    static const fw::RegisteredMessage message("QuorviID32_VANTIR_MESSAGE_AREYOUME");
    return message;
}

// The label template: the label document; its frame and view until the label's own take over.
std::unique_ptr<fw::DocTemplate> MakeBaseTemplate() {
    // The first label view applies the command line (layers, merge file, print and exit switches).
    if (CQuorviID32App* app = CQuorviID32App::Instance()) {
        auto& apply = app->GetServices().applyCommandLine;
        if (!apply) {
            apply = [](fw::View& view, const CQVDCmdLine& commandLine) {
                if (auto* labelView = dynamic_cast<CQuorviID32View*>(&view)) labelView->ApplyCommandLine(commandLine);
            };
        }
    }
    return std::make_unique<fw::DocTemplate>(
        kLabelTemplateId, [] { return new CQuorviID32Doc; }, [] { return new CChildFrame; },
        [](fw::Document* document, QWidget* parent) { return new CQuorviID32View(document, parent); },
        fw::Str(kIdsLabelDocName), fw::Str(kIdsLabelFilter), QStringLiteral(".qvl"));
}

} // namespace

QString RichTextClipboardFormat() {
    return QStringLiteral("text/rtf");
}

CQuorviID32App::CQuorviID32App() {
    // The shell's own handlers (About and Print Setup) come with the main frame's commands.
    services_.oleInit = [] { return true; };
    services_.imagingInit = [](int) { return 1; };
    services_.makeTemplate = MakeBaseTemplate;
    services_.makeMainFrame = [] { return new CMainFrame; };
    services_.markupUser = [](CMainFrame& frame) { InitMarkupUser(&frame); };
}

CQuorviID32App::~CQuorviID32App() = default;

CQuorviID32App* CQuorviID32App::Instance() {
    return dynamic_cast<CQuorviID32App*>(fw::App::Instance());
}

bool CQuorviID32App::SetLanguage(LANGID language) {
    languageId_ = language;
    language_.SetLanguage(language);
    return true;
}

bool CQuorviID32App::InitLanguage() {
    try {
        return SetLanguage(GetInterfaceLanguage());
    } catch (const TException& error) {
        DeleteException(error);
        fw::AfxMessageBox(kIdsRegistryCrucial, fw::MB_ICONHAND);
        return false;
    }
}

bool CQuorviID32App::GetSpellOptionsPath(QString& path) const {
    try {
        path = QDir(GetInstallRoot()).filePath(QString::fromLatin1(kSpellOptionsFile));
        return true;
    } catch (const TException& error) {
        DeleteException(error);
        return false;
    }
}

bool CQuorviID32App::InitInstance() {
    SetExitCode(kStartFailed);
    if (!fw::App::InitInstance()) return false;
    QApplication::setWindowIcon(ProgramIcon());
    if (!services_.oleInit || !services_.oleInit()) {
        fw::AfxMessageBox(kIdpOleInitFailed);
        return false;
    }
    if (!services_.imagingInit || services_.imagingInit(0) != 1) {
        fw::AfxMessageBox(kIdsImagingInitFailed);
        return false;
    }
    RichTextClipboardFormat();
    if (!InitLanguage()) return false;

    QString installRoot;
    try {
        installRoot = GetInstallRoot();
    } catch (const TException& error) {
        ReportException(error);
        return false;
    }

    if (services_.makeSpellChecker) spellChecker_.reset(services_.makeSpellChecker());
    if (spellChecker_) {
        spellChecker_->AddLexicon(QDir(installRoot).filePath(QString::fromLatin1(kMainLexicon)));
        QString optionsPath;
        if (GetSpellOptionsPath(optionsPath)) spellChecker_->LoadOptions(optionsPath); // the checker copes alone
    }
    // The command-bar theme images of other platforms have no counterpart: the themes are palettes.

    LoadStdProfileSettings(4);
    if (services_.makeTemplate) AddDocTemplate(services_.makeTemplate());

    commandLine_ = CQVDCmdLine();
    ParseCommandLine(commandLine_, arguments_);
    if (!commandLine_.numberOutOfRange.isEmpty()) {
        // A saturated count would print for days instead of what was asked: the run is refused.
        fw::AfxMessageBox(fw::Msg{kIdpCommandLineNumberTooLarge,
                                  fw::FormatMessage(kIdpCommandLineNumberTooLarge, {commandLine_.numberOutOfRange})},
                          fw::MB_ICONHAND);
        return false;
    }

    OpenFileMessage();
    AreYouMeMessage();

    singleInstance_ = std::make_unique<fw::SingleInstance>();
    if (singleInstance_->AcquireMutex() == fw::SingleInstance::Role::Secondary) {
        HandOverToRunningInstance();
        // A SIGTERM or SIGINT that cut the hand-over short ends this start as it ends any other run.
        const int signal = fw::PendingTerminationSignal();
        SetExitCode(signal != 0 ? fw::ExitCodeForSignal(signal) : 0);
        return false; // the second process always ends here
    }

    CMainFrame* frame = services_.makeMainFrame ? services_.makeMainFrame() : nullptr;
    if (!frame) return false;
    SetMainWnd(frame);
    if (!frame->LoadFrame(kMainFrameId)) {
        SetMainWnd(nullptr);
        delete frame;
        return false;
    }
    frame->DragAcceptFiles(true);
    frame->welcomeScreen = [frame] { RunWelcomeScreen(*frame); };
    singleInstance_->Listen([frame](const QString& path) { return frame->OnOpenFileRequest(path); },
                            [frame] { frame->ActivateFrame(); });

    if (commandLine_.m_nShellCommand == fw::CommandLineInfo::FilePrint ||
        commandLine_.m_nShellCommand == fw::CommandLineInfo::FilePrintTo)
        commandLine_.m_nShellCommand = fw::CommandLineInfo::FileOpen;

    SetExitCode(0);
    if (commandLine_.m_bRunEmbedded || commandLine_.m_bRunAutomated) return true;

    if (!OpenFirstDocument()) return false;
    // A step that nobody could answer, or a termination signal during the first document's print, ends it.
    if (fw::RunEnding()) return false;
    if (commandLine_.m_nShellCommand != fw::CommandLineInfo::FileNew && commandLine_.exitMode >= 0) return false;

    frame->update();
    if (services_.markupUser) services_.markupUser(*frame);
    if (fw::RunEnding()) return false;
    // The creation hook of undo records is registered by the label view, which owns the undo records.

    onlineHelp_ = fw::Str(kIdsOnlineHelpAddress);
    localHelp_ = QDir(installRoot).filePath(QStringLiteral("Help/index.html"));
    return true;
}

bool CQuorviID32App::OpenFirstDocument() {
    auto* frame = dynamic_cast<CMainFrame*>(GetMainWnd());
    if (commandLine_.m_nShellCommand == fw::CommandLineInfo::FileNew) {
        frame->show();
        if (RecoverAutoSavedFiles() > 0) return true;
        TPreferences& preferences = frame->GetPreferences();
        const int32_t enableWizards = preferences.enableWizards;
        preferences.enableWizards = 0; // the empty start-up document never runs the new-label wizard
        bool processed = false;
        try {
            processed = ProcessShellCommand(commandLine_);
        } catch (...) {
            preferences.enableWizards = enableWizards;
            throw;
        }
        preferences.enableWizards = enableWizards;
        if (!processed) {
            SetExitCode(kStartFailed);
            return false;
        }
        // The welcome screen only offers a choice: a run with nobody to answer it starts without it.
        if (preferences.showWelcomeScreen != 0 && !fw::NobodyToAsk()) frame->OnWelcome();
        return true;
    }
    frame->show();
    if (commandLine_.startMinimized) frame->showMinimized();
    commandLinePassword_ = commandLine_.password;
    if (ProcessShellCommand(commandLine_)) {
        if (fw::ChildFrame* child = frame->MDIGetActive()) {
            fw::View* view = child->GetActiveView();
            if (view && services_.applyCommandLine) services_.applyCommandLine(*view, commandLine_);
        }
    } else if (commandLine_.exitMode >= 0) {
        // A script that opens (and prints) a file and ends learns from the exit code that it did not open.
        SetExitCode(kStartFailed);
    }
    // A file that did not open was reported; the program goes on without a document.
    return true;
}

bool CQuorviID32App::HandOverToRunningInstance() {
    std::optional<QString> path;
    if (commandLine_.m_nShellCommand == fw::CommandLineInfo::FileOpen) path = commandLine_.m_strFileName;
    return fw::SingleInstance::HandOver(path);
}

int CQuorviID32App::RecoverAutoSavedFiles() {
    QString installRoot;
    try {
        installRoot = GetInstallRoot();
    } catch (const TException& error) {
        ReportException(error);
        return 0;
    }
    const QDir folder(QDir(installRoot).filePath(QStringLiteral("AutoSave")));
    QStringList paths;
    // Linux has no hidden or temporary attribute: the auto-save files are the QVD*.TMP files.
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("QVD*.TMP")},
                                                      QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!info.isSymLink()) paths.append(info.absoluteFilePath());
    }
    if (paths.isEmpty()) return 0;

    const bool open = fw::AfxMessageBox(kIdpAutoSavedFilesExist, fw::MB_YESNO) == fw::IDYES;
    auto* frame = dynamic_cast<CMainFrame*>(GetMainWnd());
    int reopened = 0;
    for (const QString& path : paths) {
        if (!open || !frame) {
            QFile::remove(path);
            continue;
        }
        fw::Document* document = frame->OpenAsNewDocument(path);
        auto* recoverable = dynamic_cast<IRecoverableDocument*>(document);
        if (!document || !recoverable) {
            if (document) document->OnCloseDocument();
            fw::AfxMessageBox(kIdpAutoSavedFileCorrupt);
            QFile::remove(path);
            continue;
        }
        const QString editedPath = recoverable->GetAutoSavePath();
        if (!editedPath.isEmpty()) document->SetPathName(editedPath);
        recoverable->SetAutoSavePath(path);
        document->SetModifiedFlag(true);
        ++reopened;
    }
    return reopened;
}

int CQuorviID32App::ExitInstance() {
    QString optionsPath;
    if (spellChecker_ && GetSpellOptionsPath(optionsPath)) spellChecker_->SaveOptions(optionsPath);
    spellChecker_.reset();
    return fw::App::ExitInstance();
}

void CQuorviID32App::OnUnhandledException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const TException& e) {
        ReportException(e);
    } catch (const fw::UserException&) {
    } catch (const fw::Exception& e) {
        e.ReportError();
    } catch (...) {
        // A program fault: the fatal-error message below tells the user.
    }
    ReportError(7);
    SaveAllModified();
    EndRun(0);
}
