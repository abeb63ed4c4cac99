#include "view/undo/TUndoAddPage.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

TUndoAddPage::TUndoAddPage(uint32_t page, const QString& description) : TUndoPageOp(page, description) {}

void TUndoAddPage::Undo(CQVDLabel& label) {
    // The objects the page still holds were put there after the page was made; the records that made
    // them (undone before this one) have taken them back already. What the engine hands out is freed.
    label.DeletePage(int(page_));
}
