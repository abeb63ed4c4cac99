#include "view/undo/TUndoDeletePage.h"

#include "qvd32/label/CQVDLabel.h"

#include <utility>

TUndoDeletePage::TUndoDeletePage(uint32_t page, const QString& description, QByteArray markup)
    : TUndoPageOp(page, description), markup_(std::move(markup)) {}

void TUndoDeletePage::Undo(CQVDLabel& label) {
    const int added = label.AddPage();
    // The page added last already stands at the number of a last page that was deleted; moving it there
    // would put it before that number.
    const int moved = added > int(page_) ? label.MovePage(added, int(page_)) : added;
    label.SetCurPage(moved == -1 ? added : moved);
    label.SetMarkupData(markup_);
}
