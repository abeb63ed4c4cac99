// The document's Print Setup command: the printer and the label's print orientation.

#include "app/frame/CMainFrame.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "view/print/CPrintSetupDlg.h"

void CQuorviID32Doc::OnFilePrintSetup() {
    CLabelLayout& layout = label_.GetLayout();
    CPrintSetupDlg dialog;
    dialog.orientation = layout.GetPrintOrientation();
    const int answer = DoPrintDialog([&dialog](DocPrintDialogData& data) {
        dialog.data = data;
        const int result = dialog.DoModal();
        data = dialog.data;
        return result;
    });
    // Any answer but OK leaves the label and its views as they were. DoPrintDialog may still have
    // changed devMode_ and devNames_ by then.
    if (answer != fw::IDOK) return;
    layout.SetPrintOrientation(dialog.orientation);
    // Must come before CreateReferenceIC: when the chosen printer has gone, that call adopts the
    // default printer's settings and clears devNames_, and without names SavePrinterToLabel stores
    // nothing.
    SavePrinterToLabel();
    SetModifiedFlag(true);
    CreateReferenceIC();
    if (CMainFrame* frame = CMainFrame::Instance()) frame->FillFontCombo(&label_);
    UpdateAllViews(nullptr);
}
