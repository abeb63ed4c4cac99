#pragma once
// Undoes the adding of an object: takes it out of the label again and deletes it.

#include "view/undo/TUndoOpID.h"

class TUndoAdd : public TUndoOpID {
public:
    TUndoAdd(int id, const QString& description);
    void Undo(CQVDLabel& label) override;
    void Discard() override {}
};
