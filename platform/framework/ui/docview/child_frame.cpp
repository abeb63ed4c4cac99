/*
 * Hosts one document's views in an MDI window and links that window's life to the document.
 * DocTemplate calls Create, which stores the document, has OnCreateClient build the view and then
 * sets the title. After that commands go to the active view before the frame's own handlers.
 * Closing runs through closeEvent, which either closes the whole document or detaches this
 * window's views from it.
 */
#include "framework/ui/docview/child_frame.h"

#include "framework/ui/dialogs/dispatch_guard.h"
#include "framework/ui/docview/doc_template.h"
#include "framework/ui/docview/document.h"
#include "framework/ui/docview/main_frame.h"
#include "framework/ui/docview/view.h"

#include <QCloseEvent>

namespace fw {

ChildFrame::ChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose, true);
}

ChildFrame::~ChildFrame() {
    // The main frame is not the direct parent, since the MDI area lies between, so the whole
    // parent chain is searched.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<MainFrame*>(w)) frame->ForgetChildFrame(this);
    }
}

Document* ChildFrame::GetActiveDocument() const {
    return document_;
}

View* ChildFrame::GetActiveView() const {
    return activeView_;
}

bool ChildFrame::Create(Document* document, DocTemplate& docTemplate) {
    // Set before the client area is built, so that views can reach the document while they are
    // created. On false the caller deletes the frame.
    document_ = document;
    if (!OnCreateClient(document, docTemplate)) return false;
    if (document_) document_->UpdateFrameCounts();
    OnUpdateFrameTitle();
    return true;
}

bool ChildFrame::OnCreateClient(Document* document, DocTemplate& docTemplate) {
    View* view = docTemplate.CreateView(document, this);
    if (!view) return false;
    setWidget(view);
    SetActiveView(view);
    return true;
}

void ChildFrame::SetActiveView(View* view) {
    if (activeView_ == view) return;
    View* old = activeView_;
    // Switched before either view is told, so GetActiveView already gives the new view inside both
    // calls. The old view hears first.
    activeView_ = view;
    if (old) old->OnActivateView(false, view, old);
    if (view) view->OnActivateView(true, view, old);
}

void ChildFrame::ActivateView() {
    if (activeView_) activeView_->setFocus(Qt::OtherFocusReason);
}

void ChildFrame::SetWindowNumber(int number) {
    windowNumber_ = number;
    OnUpdateFrameTitle();
}

void ChildFrame::OnUpdateFrameTitle() {
    QString title = document_ ? document_->GetTitle() : QString();
    // Window 2 of "Plan" reads "Plan:2"; number 0 leaves "Plan".
    if (windowNumber_ > 0) title += QStringLiteral(":%1").arg(windowNumber_);
    setWindowTitle(title);
}

void ChildFrame::OnMDIActivate(bool activate, ChildFrame*, ChildFrame*) {
    if (activate) ActivateView();
}

bool ChildFrame::OnCmdMsg(int id, CmdUI* ui, const QVariant& param) {
    if (activeView_ && activeView_->OnCmdMsg(id, ui, param)) return true;
    return CommandTarget::OnCmdMsg(id, ui, param);
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    bool allowed = true;
    GuardDispatch([&] {
        Document* document = document_;
        if (!document) return;
        if (!document->CanCloseFrame(this)) {
            allowed = false;
            return;
        }
        if (document->Frames().size() <= 1) {
            // Nothing after this call may use the document, which can be gone by then.
            document->OnCloseDocument();
        } else {
            // The document stays with its other windows; this one lets go of its views.
            for (View* view : findChildren<View*>())
                document->RemoveView(view);
            document->UpdateFrameCounts();
        }
    });
    if (allowed)
        event->accept();
    else
        event->ignore();
}

} // namespace fw
