#include "view/undo/TUndoDeletePage.h"

#include "qvd32/label/CQVDLabel.h"

TUndoDeletePage::TUndoDeletePage(uint32_t page, const QString& description) : TUndoPageOp(page, description) {}

void TUndoDeletePage::Undo(CQVDLabel& label) {
    const int added = label.AddPage();
    const int moved = label.MovePage(added, int(page_));
    label.SetCurPage(moved == -1 ? added : moved);
}
