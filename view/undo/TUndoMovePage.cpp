#include "view/undo/TUndoMovePage.h"

#include "qvd32/label/CQVDLabel.h"

namespace {

// A move towards the front shifts the insert index by one more than the plain difference.
int MoveDelta(uint32_t oldPage, uint32_t newPage) {
    const int delta = int(newPage) - int(oldPage);
    return delta < 0 ? delta - 1 : delta;
}

} // namespace

TUndoMovePage::TUndoMovePage(uint32_t oldPage, uint32_t newPage, const QString& description)
    : TUndoPageOp(newPage, description), delta_(MoveDelta(oldPage, newPage)) {}

void TUndoMovePage::Undo(CQVDLabel& label) {
    label.MovePage(int(page_), int(page_) - delta_);
}
