/*
 * Records pairs of object id and earlier print flag through Add, and Undo writes them back,
 * skipping ids the label no longer has.
 */
#include "view/undo/TUndoHideAtPrint.h"

#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

TUndoHideAtPrint::TUndoHideAtPrint(const QString& description) : TUndoOp(description) {}

void TUndoHideAtPrint::Add(int id, bool hidden) {
    flags_.emplace_back(id, hidden);
}

void TUndoHideAtPrint::Undo(CQVDLabel& label) {
    for (const auto& [id, hidden] : flags_)
        if (CLabelObj* object = label.GetObject(id)) object->SetHideAtPrint(hidden, false);
}
