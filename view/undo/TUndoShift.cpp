/*
 * Moves each recorded object back by the opposite shift: after a move by (0, 20) it applies (0,
 * -20). Ids the label no longer knows are skipped.
 */
#include "view/undo/TUndoShift.h"

#include "qvd32/label/CQVDLabel.h"
#include "view/drag/DragGeometry.h"

TUndoShift::TUndoShift(std::vector<int> ids, QPoint shift, const QString& description)
    : TUndoOp(description), ids_(std::move(ids)), shift_(shift) {}

void TUndoShift::Undo(CQVDLabel& label) {
    for (const int id : ids_)
        if (CLabelObj* object = label.GetObject(id)) DragGeometry::MoveObject(*object, label.GetLayout(), -shift_);
}
