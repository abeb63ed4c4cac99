#pragma once
// Undoes the dissolving of a group: takes the former members out of the label, gives them the ids they
// had inside the group, and rebuilds the group under its old id.

#include "view/undo/TUndoOpID.h"

#include <vector>

class TUndoUngroup : public TUndoOpID {
public:
    // idsInside[i] is the id the member had in the group, idsAfter[i] the id it has in the label now.
    // groupZ: the group's z order, so that it comes back at its place in the stacking order (0: on top).
    TUndoUngroup(int groupId, const std::vector<int>& idsInside, const std::vector<int>& idsAfter,
                 const QString& description, int groupZ = 0);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}

private:
    std::vector<int> idsInside_;
    std::vector<int> idsAfter_;
    int groupZ_;
};
