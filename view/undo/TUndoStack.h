#pragma once
// The label view's undo stack: newest record first, no depth limit. Records stay until they are undone,
// dropped (DiscardTop, DiscardFirstPrefsRecord) or the stack is cleared.

#include "view/undo/TUndoOp.h"

#include <deque>
#include <memory>

class CQuorviID32Doc;

class TUndoStack {
public:
    TUndoStack();
    ~TUndoStack();
    TUndoStack(const TUndoStack&) = delete;
    TUndoStack& operator=(const TUndoStack&) = delete;

    // Puts the record on top; null is ignored.
    void Push(std::unique_ptr<TUndoOp> op);
    // The newest record, or null.
    TUndoOp* GetTop() const;
    // Takes the newest record off (null when empty).
    std::unique_ptr<TUndoOp> Pop();
    // Undoes the newest record on the document's label, with the label turned to the record's rotation
    // and back to its current one afterwards.
    void UndoTop(CQuorviID32Doc& doc);
    // Drops the newest record (a snapshot that turned out unchanged or cancelled).
    void DiscardTop();
    // Drops the newest preferences record, only that one.
    void DiscardFirstPrefsRecord();
    // Drops every record, newest first.
    void Clear();

    bool IsEmpty() const { return ops_.empty(); }
    int GetCount() const { return int(ops_.size()); }

private:
    std::deque<std::unique_ptr<TUndoOp>> ops_; // front = newest
};
