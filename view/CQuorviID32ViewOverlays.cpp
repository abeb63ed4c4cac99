// What the view draws over the engine's label besides the document's grid and guides (the markup pen
// layer and the selection's frames and handles), and the hook that offers mouse and key events to the
// markup layer before the view sees them.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "inkmark/Inkmark.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/guides/TGuide.h"
#include "view/pagestrip/CMultiPageView.h"
#include "view/undo/TUndoMarkupOp.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// The undo step of a markup action; 0 for actions that change nothing.
unsigned MarkupUndoName(int action) {
    switch (action) {
    case Inkmark::kAdded:
        return 39025;
    case Inkmark::kMoved:
        return 39029;
    case Inkmark::kDeleted:
        return 39027;
    case Inkmark::kCommentEdited:
        return 39030;
    default:
        return 0;
    }
}

bool IsMarkupEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

void CQuorviID32View::DrawMarkup(QPainter& painter) {
    if (!showMarkup) return;
    // The layer's transform already carries the scroll.
    painter.save();
    painter.resetTransform();
    Inkmark::Draw(this, painter);
    painter.restore();
}

void CQuorviID32View::DrawSelection(QPainter& painter, const QRect& clip) {
    const CQuorviID32Doc* doc = GetDocument();
    if (!doc || selection.IsEmpty()) return;
    // Frames are in the drawing space: the clip follows the scroll.
    const QRect logicalClip = clip.translated(scroll_);
    selection.Draw(painter, zoom, &logicalClip, doc->GetLabel());
}

// The ruler made the guide where it was clicked; the press goes on as a drag of that guide, with the pointer tool
// for its duration.
void CQuorviID32View::StartGuideFromRuler(TGuide* guide, int rulerCoordinate) {
    if (!guide) return;
    hoverState = guide->vertical ? 2 : 1;
    const QPoint point = guide->vertical ? QPoint(rulerCoordinate, 1) : QPoint(1, rulerCoordinate);
    QCursor::setPos(mapToGlobal(point));
    const int previousTool = ::SetCurrentTool(ID_TOOL_POINTER);
    auto restoreTool = [previousTool] {
        if (previousTool != 0 && previousTool != ID_TOOL_POINTER) ::SetCurrentTool(previousTool);
    };
    if (!DragGuide(point, guide, restoreTool)) {
        hoverState = 0;
        restoreTool();
        update();
    }
}

void CQuorviID32View::ShowObjectPage(CLabelObj* object) {
    CQuorviID32Doc* doc = GetDocument();
    if (doc && object) {
        // The page of the object, or of the top-level group it sits in.
        CQVDLabel& label = doc->GetLabel();
        int page = -1;
        for (CLabelObj* top : label.GetAllLabelObjs())
            if (top == object || LabelTree::FindMember(*top, object->GetID()) == object) page = top->GetPage();
        if (page >= 0 && page < label.GetNumPages() && page != label.GetCurPage()) {
            if (pageStrip)
                pageStrip->SelectPage(page); // the strip brings the page's markup along
            else
                label.SetCurPage(page);
        }
    }
    selection.Select(object, true);
    update();
}

bool CQuorviID32View::PreTranslateMessage(QEvent* event) {
    CQuorviID32Doc* doc = GetDocument();
    if (doc && !doc->IsRestrictedAccess() && IsMarkupEvent(event->type())) {
        const int action = Inkmark::HandleMessage(this, event, true);
        if (action != Inkmark::kNotTaken) {
            if (const unsigned name = MarkupUndoName(action)) {
                undoStack.Push(std::make_unique<TUndoMarkupOp>(this, fw::Str(name), doc->GetLabel().GetCurPage()));
                doc->SetModifiedFlag(true);
            }
            if (action == Inkmark::kSelected) selection.Reset(nullptr, false);
            if (Prefs().revertToPointer != 0 && Inkmark::GetCurTool() != Inkmark::kPenTool)
                ::SetCurrentTool(ID_TOOL_POINTER);
            update();
            if (!(action == Inkmark::kDeselected && !Inkmark::MarkupSelected(this))) return true;
        }
    }
    return false;
}

bool CQuorviID32View::event(QEvent* event) {
    if (PreTranslateMessage(event)) {
        event->accept();
        return true;
    }
    return fw::View::event(event);
}
