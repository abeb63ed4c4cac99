/*
 * Ties a widget to its document, registering on construction and unregistering on destruction,
 * paints through OnDraw and makes itself the frame's active view on taking the focus.
 */
#include "framework/ui/docview/view.h"

#include "framework/ui/docview/child_frame.h"

#include <QPainter>

namespace fw {

View::View(Document* document, QWidget* parent) : QWidget(parent), document_(document) {
    setFocusPolicy(Qt::StrongFocus);
    if (document_) document_->AddView(this);
}

View::~View() {
    // The QPointer is null when the document was destroyed first.
    if (document_) document_->RemoveView(this);
}

ChildFrame* View::GetParentFrame() const {
    // Starts at the parent, so the innermost enclosing frame is found however many widgets lie
    // between.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* frame = dynamic_cast<ChildFrame*>(w)) return frame;
    }
    return nullptr;
}

void View::OnInitialUpdate() {
    OnUpdate(nullptr, 0, {});
}

void View::OnUpdate(View*, int hint, UpdateHint) {
    // Other hints leave the repaint to an override.
    if (hint == 0) update();
}

void View::OnActivateView(bool, View*, View*) {}

void View::OnDraw(QPainter&) {}

bool View::OnCmdMsg(int id, CmdUI* ui, const QVariant& param) {
    if (CommandTarget::OnCmdMsg(id, ui, param)) return true;
    return document_ && document_->OnCmdMsg(id, ui, param);
}

void View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OnDraw(painter);
}

void View::focusInEvent(QFocusEvent* event) {
    if (ChildFrame* frame = GetParentFrame()) frame->SetActiveView(this);
    QWidget::focusInEvent(event);
}

} // namespace fw
