// View > Layers...: the label's layers edited in CLayersDlg. Layers are saved with the document, so OK marks
// it modified; it is not an undo step.

#include "view/CQuorviID32View.h"

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/layers/CLayersDlg.h"

namespace {

constexpr int kIdViewLayers = 32815;

} // namespace

void CQuorviID32View::RegisterLayerCommands() {
    OnCommand(kIdViewLayers, &CQuorviID32View::OnViewLayers);
    RegisterAnnotationModeCommand();
    // The update handler beside the other view commands disables it when restricted or in annotation mode.
}

void CQuorviID32View::OnViewLayers() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess() || annotationMode) return;
    CLayersDlg dialog;
    dialog.SetLayers(doc->GetLabel().GetLayers(), currentLayer);
    if (dialog.DoModal() != fw::IDOK) return;
    // The label's own layers take the copy, which moves the objects of removed layers to the master layer.
    dialog.GetLayers(doc->GetLabel().GetLayers(), &currentLayer);
    selection.Select(nullptr);
    if (CMainFrame* frame = CMainFrame::Instance())
        if (TLayersCombo* combo = frame->GetLayersCombo()) combo->LoadLayers(&doc->GetLabel().GetLayers());
    SyncLayersCombo();
    doc->SetModifiedFlag(true);
    repaint();
}
