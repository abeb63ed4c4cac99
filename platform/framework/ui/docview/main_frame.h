#pragma once
// The program's one main window with its document windows: a QMainWindow around an MDI area. It passes
// commands to the active document window first, then handles them itself, then gives them to the
// application. Bar and dock layout are kept in the profile; files dropped on it are opened.

#include "framework/ui/commands/command_target.h"
#include "framework/ui/messages.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace fw {

class ChildFrame;
class Profile;
class StatusBar;

class MainFrame : public QMainWindow, public CommandTarget, public MessageTarget {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    ChildFrame* MDIGetActive() const;
    void MDIActivate(ChildFrame* frame);
    void AddChildFrame(ChildFrame* frame);
    QList<ChildFrame*> ChildFrames() const;

    // The status bar with its panes (see StatusBar::SetIndicators); false when a pane has no string.
    bool CreateStatusBar(const std::vector<int>& ids);
    StatusBar* GetStatusBar() const { return statusBar_; }
    QString GetStatusText() const;
    void SetStatusText(const QString& text);

    // Toolbars and docks by objectName, and the window geometry, under group in the profile.
    void SaveBarState(Profile& profile, const QString& group = QStringLiteral("CommandBars")) const;
    bool LoadBarState(Profile& profile, const QString& group = QStringLiteral("CommandBars"));

    void DragAcceptFiles(bool accept = true);
    // Activates the frame, then opens each file through the application.
    virtual void OnDropFiles(const QStringList& paths);

    // Brings the window to the front, restoring it when minimised (another process cannot do this).
    void ActivateFrame();
    // The title "App - Document" (the document part only while a document window is active).
    void OnUpdateFrameTitle();

    // Runs OnDestroy once and deletes the window later. Called when the window closes, and by the
    // application when it ends with the window still there.
    void DestroyWindow();
    bool IsDestroying() const { return destroyed_; }

    bool OnCmdMsg(int id, CmdUI* ui, const QVariant& param) override;
    // A document window is being destroyed: it is no longer the active one.
    void ForgetChildFrame(ChildFrame* frame);

protected:
    // The window is going: write what it keeps. Runs before the document windows are gone.
    virtual void OnDestroy();
    // Close box and App Exit: ask every document, then close them and destroy the window.
    virtual void OnClose();
    virtual void OnMDIChildActivate(ChildFrame* activated, ChildFrame* deactivated);
    // Runs once the event loop is back after a document window was activated or destroyed (after the title
    // was brought up to date), so that the frame can show the menu that fits the windows still open.
    virtual void OnUpdateFrameMenu() {}

    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnSubWindowActivated(QMdiSubWindow* window);
    void ScheduleFrameMenuUpdate();
    void OnWindowNew();

    QMdiArea* mdiArea_;
    StatusBar* statusBar_ = nullptr;
    QPointer<ChildFrame> activeChild_;
    bool destroyed_ = false;
    bool closing_ = false;
};

} // namespace fw
