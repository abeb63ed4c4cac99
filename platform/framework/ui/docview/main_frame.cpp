/*
 * Hosts the document windows in an MDI area, follows which one is active, and routes commands,
 * titles, dropped files and closing accordingly. Activation reaches OnSubWindowActivated through
 * the area's signal or directly from MDIActivate; activeChild_ lets it ignore repeats and name the
 * window that was left. Title and menu are brought up to date once more from the event loop.
 * Closing runs from closeEvent through OnClose to DestroyWindow, and destroyed_ keeps queued work
 * from running after that.
 */
#include "framework/ui/docview/main_frame.h"

#include "framework/ids.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/child_frame.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/profile.h"
#include "framework/ui/status_bar.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace fw {

namespace {

// restoreState refuses a state saved under another number, so changing this discards the layouts
// users have stored.
constexpr int kBarStateVersion = 1;

// Web links and other URLs that are not local files are left out; an empty result makes the drag
// and drop handlers ignore the event.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MainFrame"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    setDockNestingEnabled(true);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainFrame::OnSubWindowActivated);
    OnCommand(ID_WINDOW_NEW, &MainFrame::OnWindowNew);
    OnCommand(ID_WINDOW_CASCADE, [this] { mdiArea_->cascadeSubWindows(); });
    OnCommand(ID_WINDOW_TILE_HORZ, [this] { mdiArea_->tileSubWindows(); });
    OnCommand(ID_WINDOW_TILE_VERT, [this] { mdiArea_->tileSubWindows(); });
    OnCommand(ID_WINDOW_ARRANGE, [this] { mdiArea_->tileSubWindows(); });
    OnCommand(ID_APP_EXIT, [this] { close(); });
    // This covers a span of ids, so it depends on how the window commands are numbered.
    OnUpdateRange(ID_WINDOW_NEW, ID_WINDOW_TILE_VERT, [this](CmdUI& ui) { ui.Enable(MDIGetActive() != nullptr); });
}

MainFrame::~MainFrame() {
    // The document windows go with the MDI area after this body: no activation news may reach us then.
    disconnect(mdiArea_, nullptr, this, nullptr);
    destroyed_ = true;
    CommandRouter::ForgetTarget(this);
}

ChildFrame* MainFrame::MDIGetActive() const {
    // The current window, not Qt's active one: that is none while a dialog or message box has the focus, yet
    // the commands run from dialogs (a server login asked for again, a connection added) work on this window.
    return dynamic_cast<ChildFrame*>(mdiArea_->currentSubWindow());
}

void MainFrame::MDIActivate(ChildFrame* frame) {
    if (!frame) return;
    // The area can only activate a window it contains, so a frame from elsewhere is added first.
    if (frame->mdiArea() != mdiArea_) AddChildFrame(frame);
    frame->show();
    mdiArea_->setActiveSubWindow(frame);
    // Without a shown main window the area does not activate; keep the bookkeeping right anyway.
    if (activeChild_ != frame) OnSubWindowActivated(frame);
}

void MainFrame::AddChildFrame(ChildFrame* frame) {
    if (frame && frame->mdiArea() != mdiArea_) mdiArea_->addSubWindow(frame);
}

QList<ChildFrame*> MainFrame::ChildFrames() const {
    QList<ChildFrame*> frames;
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (auto* frame = dynamic_cast<ChildFrame*>(window)) frames.append(frame);
    }
    return frames;
}

bool MainFrame::CreateStatusBar(const std::vector<int>& ids) {
    auto* bar = new StatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    // The panes are set before the bar is installed, so a failure leaves the former bar and
    // statusBar_ as they were.
    if (!bar->SetIndicators(ids)) {
        delete bar;
        return false;
    }
    setStatusBar(bar);
    statusBar_ = bar;
    return true;
}

QString MainFrame::GetStatusText() const {
    return statusBar_ ? statusBar_->GetPaneText(0) : QString();
}

void MainFrame::SetStatusText(const QString& text) {
    if (!statusBar_) return;
    statusBar_->SetPaneText(0, text);
    // Painted at once, so the text shows even if the caller keeps the event loop busy afterwards.
    statusBar_->repaint();
}

void MainFrame::SaveBarState(Profile& profile, const QString& group) const {
    profile.WriteBinary(group, QStringLiteral("State"), saveState(kBarStateVersion));
    profile.WriteBinary(group, QStringLiteral("Geometry"), saveGeometry());
}

bool MainFrame::LoadBarState(Profile& profile, const QString& group) {
    const QByteArray geometry = profile.GetBinary(group, QStringLiteral("Geometry"));
    const QByteArray state = profile.GetBinary(group, QStringLiteral("State"));
    bool restored = false;
    if (!geometry.isEmpty()) restored = restoreGeometry(geometry);
    // restoreState stands before the && so that the layout is applied even when the geometry was
    // missing or refused. The result is true only if a geometry was restored and a stored state,
    // if there is one, was accepted too.
    if (!state.isEmpty()) restored = restoreState(state, kBarStateVersion) && restored;
    return restored;
}

void MainFrame::DragAcceptFiles(bool accept) {
    setAcceptDrops(accept);
}

void MainFrame::OnDropFiles(const QStringList& paths) {
    ActivateFrame();
    App* app = App::Instance();
    if (!app) return;
    for (const QString& path : paths)
        app->OpenDocumentFile(path);
}

void MainFrame::ActivateFrame() {
    // showNormal is kept for the minimised case, because it would also take a maximised window out
    // of that state.
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    raise();
    activateWindow();
}

void MainFrame::OnUpdateFrameTitle() {
    const QString app = AppTitle();
    ChildFrame* active = MDIGetActive();
    if (!active) active = activeChild_;
    Document* document = active ? active->GetActiveDocument() : nullptr;
    // The document's title only decides whether there is a second part; the text is the frame's
    // own window title. "App" and a frame titled "Label1" give "App - Label1".
    if (document && !document->GetTitle().isEmpty())
        setWindowTitle(app + QStringLiteral(" - ") + active->windowTitle());
    else
        setWindowTitle(app);
}

void MainFrame::DestroyWindow() {
    if (destroyed_) return;
    // Set before OnDestroy runs, so a nested call returns at once. The deletion is deferred
    // because the caller may still be inside one of this window's own methods, as closeEvent is.
    destroyed_ = true;
    GuardDispatch([this] { OnDestroy(); });
    hide();
    deleteLater();
}

void MainFrame::OnDestroy() {}

void MainFrame::OnClose() {
    App* app = App::Instance();
    // This comes before any closing, so a refusal leaves the documents and the window open.
    if (app && !app->SaveAllModified()) return;
    if (app) app->CloseAllDocuments();
    DestroyWindow();
    if (app) app->EndRun(0);
}

void MainFrame::OnMDIChildActivate(ChildFrame* activated, ChildFrame* deactivated) {
    // The old window hears of the change before the new one, and both get the same pair. Either
    // may be null: the first when no window was active before, the second when none is active now.
    if (deactivated) deactivated->OnMDIActivate(false, activated, deactivated);
    if (activated) activated->OnMDIActivate(true, activated, deactivated);
}

bool MainFrame::OnCmdMsg(int id, CmdUI* ui, const QVariant& param) {
    if (ChildFrame* active = MDIGetActive(); active && active->OnCmdMsg(id, ui, param)) return true;
    if (CommandTarget::OnCmdMsg(id, ui, param)) return true;
    App* app = App::Instance();
    return app && app->OnCmdMsg(id, ui, param);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The window is destroyed by OnClose when everything may close; Qt must not close it on its own.
    event->ignore();
    // The prompts in OnClose run their own event loop, in which a second close request can arrive;
    // it is ignored here. closing_ is reset afterwards so that a cancelled close can be tried
    // again.
    if (closing_ || destroyed_) return;
    closing_ = true;
    GuardDispatch([this] { OnClose(); });
    closing_ = false;
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    GuardDispatch([this, files] { OnDropFiles(files); });
}

void MainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
    auto* activated = dynamic_cast<ChildFrame*>(window);
    // A window that is no ChildFrame leaves activeChild_ alone, whereas a null window goes on and
    // means that none is active.
    if (!activated && window) return;
    ChildFrame* deactivated = activeChild_;
    // MDIActivate may call this after the signal already did; the handlers must not run twice for
    // one change.
    if (activated == deactivated) return;
    // Set before the handlers run, so that an activation they cause is compared with the new
    // window.
    activeChild_ = activated;
    GuardDispatch([&] { OnMDIChildActivate(activated, deactivated); });
    OnUpdateFrameTitle();
    CommandRouter::Instance().ScheduleIdleUpdate();
    ScheduleFrameMenuUpdate();
}

void MainFrame::ForgetChildFrame(ChildFrame* frame) {
    if (activeChild_ == frame) activeChild_ = nullptr;
    // The last window going activates nothing: the title and the menu still have to change.
    if (!destroyed_) ScheduleFrameMenuUpdate();
}

void MainFrame::ScheduleFrameMenuUpdate() {
    // Passing this as context makes Qt drop the call if the window is deleted first. destroyed_ is
    // still tested, because after DestroyWindow the object lives on until its deferred deletion.
    QTimer::singleShot(0, this, [this] {
        if (destroyed_) return;
        OnUpdateFrameTitle();
        GuardDispatch([this] { OnUpdateFrameMenu(); });
    });
}

void MainFrame::OnWindowNew() {
    ChildFrame* active = MDIGetActive();
    Document* document = active ? active->GetActiveDocument() : nullptr;
    if (!document || !document->GetDocTemplate()) return;
    ChildFrame* frame = document->GetDocTemplate()->CreateNewFrame(document);
    if (!frame) return;
    document->GetDocTemplate()->InitialUpdateFrame(frame, document, true);
    // This must follow CreateNewFrame, since frames are found through their views. Going from one
    // window to two also changes the first one's number, from 0 to 1.
    document->UpdateFrameCounts();
}

} // namespace fw
