// The view's Undo command: takes back the newest record of the view's undo stack. A preferences record
// also drops the matching preferences record of every other label view.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/doc_template.h"
#include "view/ViewStringIds.h"
#include "inkmark/Inkmark.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/inplace/CLBEditorWnd.h"
#include "view/pagestrip/CMultiPageView.h"

#include <set>

namespace {

// Every label view of every open document, the sender's own document included.
std::set<CQuorviID32View*> AllLabelViews(CQuorviID32View& sender) {
    std::set<CQuorviID32View*> views;
    auto collect = [&views](const fw::Document* document) {
        if (!document) return;
        for (fw::View* view : document->Views())
            if (auto* labelView = dynamic_cast<CQuorviID32View*>(view)) views.insert(labelView);
    };
    collect(sender.GetDocument());
    if (const fw::App* app = fw::App::Instance())
        for (const auto& docTemplate : app->DocTemplates())
            for (const fw::Document* document : docTemplate->Documents())
                collect(document);
    return views;
}

} // namespace

void CQuorviID32View::OnEditUndo() {
    CQuorviID32Doc* doc = GetDocument();
    // While the in-place editor is open, its own text is what is being edited.
    if (!doc || CLBEditorWnd::IsOpen()) return;
    selection.Select(nullptr);
    // Nothing to take back: the label and its modified flag stay as they are.
    if (undoStack.IsEmpty()) {
        repaint();
        return;
    }
    if (const TUndoOp* top = undoStack.GetTop(); top && top->IsPrefsOp()) {
        for (CQuorviID32View* view : AllLabelViews(*this))
            view->OnRemovePrefsUndo(this);
    }
    // The record was made on the other side of an annotation-mode switch: switch back first.
    if (const TUndoOp* top = undoStack.GetTop(); top && top->GetToggleAnnotationMode()) OnViewAnnotationMode();
    // A page record may change the current page: the markup on screen follows the label's pages.
    CQVDLabel& label = doc->GetLabel();
    const int pagesBefore = label.GetNumPages();
    const int pageBefore = label.GetCurPage();
    QByteArray markup;
    if (Inkmark::GetFileData(this, markup)) label.SetMarkupData(markup);
    undoStack.UndoTop(*doc);
    if (label.GetNumPages() != pagesBefore || label.GetCurPage() != pageBefore)
        Inkmark::SetFileData(this, label.GetMarkupData());
    if (pageStrip) {
        pageStrip->InvalidateAll();
        pageStrip->Refresh();
    }
    doc->SetModifiedFlag(true);
    repaint();
}

void CQuorviID32View::OnUpdateEditUndo(fw::CmdUI& ui) {
    const CQuorviID32Doc* doc = GetDocument();
    if (doc && doc->IsRestrictedAccess()) {
        ui.Enable(false);
        return;
    }
    const TUndoOp* top = undoStack.GetTop();
    QString text = fw::Str(kIdsUndoMenuFormat);
    text.replace(QLatin1String("%s"), top ? top->GetDescription() : QString());
    ui.SetText(text);
    ui.Enable(top != nullptr);
}
