/*
 * Owns the undo records in a deque with the newest in front, and ends each one by undoing or
 * discarding it. A record leaves the deque before its Undo or Discard runs, so neither ever sees
 * itself on the stack.
 */
#include "view/undo/TUndoStack.h"

#include "document/CQuorviID32Doc.h"

TUndoStack::TUndoStack() = default;

TUndoStack::~TUndoStack() {
    Clear();
}

void TUndoStack::Push(std::unique_ptr<TUndoOp> op) {
    if (op) ops_.push_front(std::move(op));
}

TUndoOp* TUndoStack::GetTop() const {
    return ops_.empty() ? nullptr : ops_.front().get();
}

std::unique_ptr<TUndoOp> TUndoStack::Pop() {
    if (ops_.empty()) return nullptr;
    std::unique_ptr<TUndoOp> op = std::move(ops_.front());
    ops_.pop_front();
    return op;
}

void TUndoStack::UndoTop(CQuorviID32Doc& doc) {
    std::unique_ptr<TUndoOp> op = Pop();
    if (!op) return;
    // The record works in the label geometry it was made in.
    const float current = doc.UnrotateLabel();
    // For a record made at 90 degrees while the label stands at 0, the undo runs at 90 and the
    // label then returns to 0.
    doc.RerotateLabel(op->GetRotation());
    op->Undo(doc.GetLabel());
    op.reset();
    doc.UnrotateLabel();
    doc.RerotateLabel(current);
}

void TUndoStack::DiscardTop() {
    if (std::unique_ptr<TUndoOp> op = Pop()) op->Discard();
}

void TUndoStack::DiscardFirstPrefsRecord() {
    for (auto it = ops_.begin(); it != ops_.end(); ++it) {
        if (!(*it)->IsPrefsOp()) continue;
        std::unique_ptr<TUndoOp> op = std::move(*it);
        ops_.erase(it);
        op->Discard();
        // Erasing invalidates the iterator, so the loop must end here.
        return;
    }
}

void TUndoStack::Clear() {
    while (!ops_.empty()) {
        std::unique_ptr<TUndoOp> op = std::move(ops_.front());
        ops_.pop_front();
        op->Discard();
    }
}
