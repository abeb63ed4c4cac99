#include "view/format/OneUndoStep.h"

#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"

#include <memory>

bool RecordAsOneStep(TUndoStack& stack, const QString& name, const std::function<void(TUndoStack&)>& edit) {
    TUndoStack scratch;
    edit(scratch);
    if (scratch.IsEmpty()) return false;
    auto step = std::make_unique<TUndoMultiOp>(name);
    // Newest first, so that undo runs the records in the reverse order of the edit.
    while (std::unique_ptr<TUndoOp> op = scratch.Pop())
        step->Add(std::move(op));
    stack.Push(std::move(step));
    return true;
}
