// View > Annotation Mode: the annotation objects of the label become ordinary objects to edit, on the only
// layer shown, while the rest of the label is parked in its document (AnnotationParking). Switching is not a
// step of its own: the newest undo record is flagged so that undoing it switches back first, and a second
// switch with no edit between clears the flag again.

#include "view/CQuorviID32View.h"

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ui/commands/cmdui.h"
#include "qvd32/label/CLayers.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/annotation/AnnotationParking.h"
#include "view/pagestrip/CMultiPageView.h"

namespace {

constexpr int kIdViewAnnotationMode = 38964;

} // namespace

void CQuorviID32View::RegisterAnnotationModeCommand() {
    OnCommand(kIdViewAnnotationMode, &CQuorviID32View::OnViewAnnotationMode);
    // The check mark is set beside the other view commands' update handlers.
}

void CQuorviID32View::OnViewAnnotationMode() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return;
    CQVDLabel& label = doc->GetLabel();
    AnnotationParking& parking = doc->GetAnnotationParking();
    if (!annotationMode) {
        annotationMode = true;
        selection.RemoveAll();
        parking.Park(label);
        doc->SetAnnotationLayerId(CLayers::kAnnotationLayer);
        currentLayer = CLayers::kAnnotationLayer;
    } else {
        annotationMode = false;
        // What is left unmarked and shown goes behind the annotation objects, without a step of its own.
        OnEditSelectAll();
        if (!selection.IsEmpty()) {
            const int steps = undoStack.GetCount();
            selection.PushToBack(label, &undoStack);
            if (undoStack.GetCount() > steps) undoStack.DiscardTop();
        }
        selection.RemoveAll();
        currentLayer = CLayers::kMasterLayer;
        parking.Unpark(label);
        doc->SetAnnotationLayerId(-1);
    }
    if (TUndoOp* top = undoStack.GetTop()) top->SetToggleAnnotationMode(!top->GetToggleAnnotationMode());
    if (CMainFrame* frame = CMainFrame::Instance())
        if (TLayersCombo* combo = frame->GetLayersCombo()) combo->LoadLayers(&label.GetLayers());
    SyncLayersCombo();
    if (pageStrip) pageStrip->InvalidateAll();
    repaint();
}
