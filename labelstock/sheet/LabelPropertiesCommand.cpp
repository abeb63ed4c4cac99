/*
 * Runs the property sheet modally while the label's rotation is undone, and puts the rotation back
 * whether the sheet is accepted, cancelled or throws. On OK the old layout goes onto the undo
 * stack first, and only then does the sheet change the document.
 */
#include "labelstock/sheet/LabelPropertiesCommand.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "labelstock/sheet/CLblPropSheet.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"
#include "view/CQuorviID32View.h"
#include "view/undo/TUndoLblFormat.h"
#include "view/undo/TUndoMultiOp.h"

#include <memory>

namespace {
constexpr unsigned kStrLabelFormatting = 57461;
}

int RunLabelProperties(CQuorviID32View& view) {
    CQuorviID32Doc* document = view.GetDocument();
    if (!document) return fw::IDCANCEL;
    CLblPropSheet sheet(CLblPropSheet::kStrCaption, nullptr, 0);
    const float angle = document->UnrotateLabel();
    int result = fw::IDCANCEL;
    try {
        sheet.SetLabel(document);
        result = sheet.DoModal();
        if (result == fw::IDOK) {
            const QString description = fw::Str(kStrLabelFormatting);
            auto step = std::make_unique<TUndoMultiOp>(description);
            // Taken before the move below empties step, so that ApplyToDocument can still be given
            // the same undo step.
            TUndoMultiOp* record = step.get();
            // The copy must be made before ApplyToDocument runs, or undo would hold the new
            // layout.
            step->Add(std::make_unique<TUndoLblFormat>(std::make_unique<CLabelLayout>(document->GetLabel().GetLayout()),
                                                       description));
            view.undoStack.Push(std::move(step));
            sheet.ApplyToDocument(*document, record);
            document->SetModifiedFlag(true);
        }
    } catch (...) {
        document->RerotateLabel(angle);
        throw;
    }
    document->RerotateLabel(angle);
    view.UpdateScrollSizes();
    view.update();
    return result;
}
