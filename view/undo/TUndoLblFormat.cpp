/*
 * Gives the label its kept layout back and then frees the copy.
 */
#include "view/undo/TUndoLblFormat.h"

#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"

TUndoLblFormat::TUndoLblFormat(std::unique_ptr<CLabelLayout> layoutCopy, const QString& description)
    : TUndoOp(description), layout_(std::move(layoutCopy)) {}

TUndoLblFormat::~TUndoLblFormat() = default;

void TUndoLblFormat::Undo(CQVDLabel& label) {
    // Undo and Discard both empty the pointer, so a later call changes nothing.
    if (!layout_) return;
    label.SetLayout(layout_.get());
    label.GetLayout() = *layout_;
    Discard();
}

void TUndoLblFormat::Discard() {
    layout_.reset();
}
