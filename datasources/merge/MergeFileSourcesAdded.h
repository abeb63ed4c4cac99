#pragma once
// Undo record of the merge-file sources that Add Fields gave the label: taking the objects back leaves
// these sources unused, so undoing removes them too.

#include "view/undo/TUndoOp.h"

#include <vector>

class MergeFileSourcesAdded : public TUndoOp {
public:
    explicit MergeFileSourcesAdded(std::vector<int> sourceIds) : sourceIds_(std::move(sourceIds)) {}
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

private:
    std::vector<int> sourceIds_;
};
