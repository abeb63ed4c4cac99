#pragma once
// A compound undo record: the records of one command, undone from the first added to the last added.

#include "view/undo/TUndoOp.h"

#include <memory>
#include <vector>

class TUndoMultiOp : public TUndoOp {
public:
    explicit TUndoMultiOp(const QString& description = QString());
    ~TUndoMultiOp() override;
    void Undo(CQVDLabel& label) override;
    void Discard() override;

    // Appends a record; null is ignored.
    void Add(std::unique_ptr<TUndoOp> op);
    int GetCount() const { return int(ops_.size()); }
    bool IsEmpty() const { return ops_.empty(); }
    TUndoOp* GetAt(int index) const { return ops_.at(size_t(index)).get(); }

private:
    std::vector<std::unique_ptr<TUndoOp>> ops_;
};
