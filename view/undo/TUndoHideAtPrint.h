#pragma once
// Undoes Hidden: puts back the hide-at-print flag of each object it changed. It keeps flags, not copies, so a
// group comes back with its members and their data sources untouched.

#include "view/undo/TUndoOp.h"

#include <utility>
#include <vector>

class TUndoHideAtPrint : public TUndoOp {
public:
    explicit TUndoHideAtPrint(const QString& description);
    // Before the flag changes: the object's id and its flag as it is now.
    void Add(int id, bool hidden);
    bool IsEmpty() const { return flags_.empty(); }
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

private:
    std::vector<std::pair<int, bool>> flags_;
};
