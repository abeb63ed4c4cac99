#pragma once
// The application object: one per program. RunMain runs InitInstance, the event loop with its safety net,
// and ExitInstance (also when InitInstance failed). It keeps the document templates, the recent-file
// list, the settings profile and the main window, and handles New, Open and the recent files.

#include "framework/ui/commands/command_target.h"
#include "framework/ui/docview/main_frame.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <vector>

namespace fw {

class CommandLineInfo;
class DocTemplate;
class Document;
class MainFrame;
class Profile;
class RecentFileList;

class App : public QObject, public CommandTarget {
    Q_OBJECT
public:
    App();
    ~App() override;
    // The application object alive now, or null.
    static App* Instance();

    int RunMain();
    virtual bool InitInstance();
    // The event loop. An exception that escapes a handler goes to OnUnhandledException.
    virtual int Run();
    // Writes the recent-file list, destroys a main window still there; returns the exit code.
    virtual int ExitInstance();
    // The safety net of Run: reports the error, asks to save modified documents and ends the loop with 0.
    virtual void OnUnhandledException(std::exception_ptr error);
    // Ends the event loop as Run's result.
    void EndRun(int code);
    // Makes SIGTERM and SIGINT close the main window (the program's entry point calls it before RunMain).
    void InstallTerminationHandler();

    void SetExitCode(int code) { exitCode_ = code; }
    int ExitCode() const { return exitCode_; }

    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    DocTemplate* GetFirstDocTemplate() const;
    const std::vector<std::unique_ptr<DocTemplate>>& DocTemplates() const { return templates_; }
    // The first template's document for path (new when empty). Null when it failed (reported).
    virtual Document* OpenDocumentFile(const QString& path);
    // Asks every modified document; false as soon as one answers Cancel (or its save fails).
    bool SaveAllModified();
    void CloseAllDocuments();

    void ParseCommandLine(CommandLineInfo& info, const QStringList& args);
    // New: OnFileNew; Open: OpenDocumentFile; Print/PrintTo open the file. False when the document did not
    // open.
    virtual bool ProcessShellCommand(CommandLineInfo& info);

    Profile& GetProfile();
    // The recent-file list with mruSize entries, read from the profile.
    void LoadStdProfileSettings(int mruSize = 4);
    RecentFileList* GetRecentFileList() const { return mru_.get(); }
    virtual void AddToRecentFileList(const QString& path);

    MainFrame* GetMainWnd() const { return mainWnd_; }
    void SetMainWnd(MainFrame* frame);

    bool OnCmdMsg(int id, CmdUI* ui, const QVariant& param) override;

protected:
    virtual void OnFileNew();
    virtual void OnFileOpen();
    bool OnOpenRecentFile(int id);
    void OnUpdateRecentFileMenu(CmdUI& ui);

private:
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    std::unique_ptr<Profile> profile_;
    std::unique_ptr<RecentFileList> mru_;
    QPointer<MainFrame> mainWnd_;
    int exitCode_ = 0;
    int runResult_ = 0;
};

} // namespace fw
