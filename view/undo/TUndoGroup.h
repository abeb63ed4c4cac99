#pragma once
// Undoes the making of a group: dissolves it and puts its direct members back with their ids.

#include "view/undo/TUndoOpID.h"

class TUndoGroup : public TUndoOpID {
public:
    TUndoGroup(int id, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}
};
