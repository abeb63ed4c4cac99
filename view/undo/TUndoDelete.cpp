/*
 * Hands the kept object back to the label through ReAddObject, which leaves this record empty.
 */
#include "view/undo/TUndoDelete.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

TUndoDelete::TUndoDelete(std::unique_ptr<CLabelObj> object, const QString& description)
    : TUndoOpPtr(std::move(object), description) {}

void TUndoDelete::Undo(CQVDLabel& label) {
    ReAddObject(label, std::move(object_));
}
