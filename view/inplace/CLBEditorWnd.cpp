#include "view/inplace/CLBEditorWnd.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/draw/DrawMapping.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStack.h"
#include "view/undo/TUndoStrings.h"

#include <QKeyEvent>

namespace {
CLBEditorWnd* g_openEditor = nullptr;
}

CLBEditorWnd::CLBEditorWnd(CQuorviID32View* view, CDataObject* object, const QFont& font, const QRect& rect)
    : QPlainTextEdit(view), view_(view), object_(object) {
    setFont(font);
    setGeometry(rect);
    setFrameShape(QFrame::Box);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
    setAttribute(Qt::WA_DeleteOnClose);
}

CLBEditorWnd::~CLBEditorWnd() {
    if (g_openEditor == this) g_openEditor = nullptr;
}

bool CLBEditorWnd::IsOpen() {
    return g_openEditor != nullptr;
}

CLBEditorWnd* CLBEditorWnd::Current() {
    return g_openEditor;
}

bool CLBEditorWnd::CreateEditor() {
    CQuorviID32Doc* doc = view_ ? view_->GetDocument() : nullptr;
    const CDataSource* source = doc ? doc->GetLabel().GetDataSource(object_) : nullptr;
    if (!source) return false;
    objectId_ = object_->GetID();
    initialText_ = source->GetData();
    // The text's colours; a transparent text is edited on white.
    if (const auto* text = dynamic_cast<const CText*>(object_)) {
        QPalette colours = palette();
        colours.setColor(QPalette::Text, DrawMapping::ToQColor(text->GetColor()));
        const Colour back = text->GetBkColor();
        colours.setColor(QPalette::Base,
                         back == CLabelObj::COLOR_TRANSPARENT ? QColor(Qt::white) : DrawMapping::ToQColor(back));
        setPalette(colours);
    }
    setPlainText(initialText_);
    selectAll();
    ensureCursorVisible();
    g_openEditor = this;
    show();
    setFocus(Qt::OtherFocusReason);
    return true;
}

void CLBEditorWnd::EndEdit(bool commit) {
    if (ending_) return;
    ending_ = true;
    CQuorviID32Doc* doc = view_ ? view_->GetDocument() : nullptr;
    const QString typed = toPlainText();
    // The object may have gone meanwhile (a window closing): it is found by id, never through a stale pointer.
    CLabelObj* object = doc ? doc->GetLabel().GetObject(objectId_) : nullptr;
    if (commit && doc && object == object_ && typed != initialText_) {
        CQVDLabel& label = doc->GetLabel();
        // The snapshot comes before the text changes.
        view_->undoStack.Push(TUndoProps::Snapshot(object, label, fw::Str(kIdsUndoProperties)));
        if (CDataSource* source = label.GetDataSource(object)) source->SetData(typed, false);
        doc->SetModifiedFlag(true);
        view_->update();
    }
    // The box counts as open until it is gone, so that the press that ended it does not reach the view.
    if (view_) view_->setFocus(Qt::OtherFocusReason);
    hide();
    deleteLater();
}

void CLBEditorWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        EndEdit(false);
        return;
    }
    QPlainTextEdit::keyPressEvent(event); // Enter starts a new line
}

void CLBEditorWnd::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // A popup (the box's own context menu) takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason) EndEdit(true);
}
